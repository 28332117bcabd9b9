// The page's glue: DOM events go to the platform in C++, which decides everything.
Module['pcWaits'] = {};
Module['pcForward'] = function (event, window, target) {
  return function (e) {
    Module['pcEvent'] = e;
    Module['_pc_event'](event, window, target);
  };
};
