// The page's glue: DOM events go to the platform in C++, which decides everything.
Module['pcWaits'] = {};
Module['pcForward'] = function (event, window, target) {
  return function (e) {
    Module['pcEvent'] = e;
    Module['_pc_event'](event, window, target);
  };
};
// The event again right after the browser has next drawn the page.
Module['pcSoon'] = function (event, window) {
  requestAnimationFrame(function () {
    setTimeout(function () { Module['_pc_event'](event, window, -1); }, 0);
  });
};
