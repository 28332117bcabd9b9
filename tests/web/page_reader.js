// What a user sees of the page, read from its elements; run by the web controller in the page.
function windowOf(name) {
  return document.querySelector('#pc-screen > .pc-window[id="' + name + '"]');
}
function shown(w) {
  return w !== null && getComputedStyle(w).visibility === 'visible';
}
function started() {
  return document.querySelector('#pc-screen > .pc-window[data-shown]') !== null;
}
function selectorOf(window, control) {
  const w = windowOf(window);
  if (w === null) return null;
  const escaped = '#pc-screen > .pc-window[id="' + window + '"] [id="' + control + '"]';
  return w.querySelector('[id="' + control + '"]') ? escaped : null;
}
// The menu of the bar that an item stands in, to be opened first.
function menuOf(selector) {
  const item = document.querySelector(selector);
  const menu = item && item.parentElement.closest('.pc-menu');
  return menu && menu !== item ? selector.replace(/\[id="[^"]*"\]$/, '[id="' + menu.id + '"]') : null;
}
// On the screen and not covered where the pointer would hit it.
function reachable(element) {
  if (!element.checkVisibility()) return false;
  const r = element.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) return false;
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return hit !== null && (hit === element || element.contains(hit) || hit.contains(element));
}
// A caption as the tables write it: the underlined letter is the access key, after "&".
function captionOf(element) {
  let caption = '';
  for (const node of element.childNodes) {
    if (node.nodeType === Node.TEXT_NODE) caption += node.data.replaceAll('&', '&&');
    else if (node.tagName === 'U') caption += '&' + node.textContent;
  }
  return caption;
}
// The name a screen reader gives an element: its label, else the text of what labels it, else the
// text it shows.
function spokenName(w, c) {
  if (c.hasAttribute('aria-label')) return c.getAttribute('aria-label');
  const by = c.getAttribute('aria-labelledby');
  if (by) {
    return by.split(' ').map(id => {
      const label = w.querySelector('[id="' + id + '"]');
      return label ? label.textContent.trim() : '';
    }).join(' ');
  }
  if (c.labels && c.labels.length > 0) return c.labels[0].textContent.trim();
  return c.textContent.trim();
}
function control(window, name) {
  const w = windowOf(window);
  const c = w && w.querySelector('[id="' + name + '"]');
  if (c === null) return null;
  const kind = c.closest('[data-kind]').dataset.kind;
  const view = {caption: '', text: '', value: 0, enabled: !c.disabled,
                visible: shown(w) && c.checkVisibility()};
  if (c.tagName === 'INPUT' && (c.type === 'radio' || c.type === 'checkbox')) {
    const label = c.parentElement.querySelector('label');
    view.caption = label ? captionOf(label) : '';
    view.value = c.checked ? 1 : 0;
  } else if (c.tagName === 'TEXTAREA' || c.tagName === 'INPUT') {
    view.text = c.value.replace(/\r?\n/g, '\r\n');
  } else if (c.getAttribute('role') === 'tablist') {
    view.value = [...c.querySelectorAll('[role=tab]')].findIndex(
        t => t.getAttribute('aria-selected') === 'true');
  } else if (c.classList.contains('pc-frame')) {
    view.caption = captionOf(c.querySelector('.pc-frame-caption'));
  } else if (c.tagName !== 'CANVAS') {
    view.caption = captionOf(c);
  }
  view.spoken = spokenName(w, c);
  view.markedDefault = c.getAttribute('aria-description') === 'default';
  view.kind = Number(kind);
  return view;
}
function windows() {
  return [...document.querySelectorAll('#pc-screen > .pc-window:not(.pc-msgbox)')]
      .filter(shown).map(w => w.id);
}
function geometry(window) {
  const w = windowOf(window);
  if (w === null) return null;
  return {left: w.offsetLeft, top: w.offsetTop, width: w.offsetWidth, height: w.offsetHeight};
}
function screenSize() {
  const s = document.getElementById('pc-screen');
  return [s.clientWidth, s.clientHeight];
}
function focus() {
  const a = document.activeElement;
  const w = a && a.closest('#pc-screen > .pc-window');
  if (w === null || w.classList.contains('pc-msgbox') || !a.id) return '';
  return w.id + '.' + a.id;
}
function openMenu() {
  const m = document.querySelector('.pc-menu[aria-expanded=true]');
  return m ? m.id : '';
}
function messageBox() {
  const b = document.getElementById('pc-msgbox');
  if (b === null) return null;
  return {prompt: b.querySelector('.pc-msgbox-prompt').innerText,
          style: Number(b.dataset.style),
          title: b.querySelector('.pc-titletext').textContent,
          lines: b.querySelector('.pc-msgbox-prompt').innerText.split('\n'),
          buttons: [...b.querySelectorAll('button[data-answer]')].map(x => x.textContent),
          focused: document.activeElement.textContent};
}
function ended() {
  return !document.getElementById('pc-ended').hidden;
}
// Waiting for input the steps never gave: the message box, or a window made inert by a modal
// one.
function stalled() {
  return document.getElementById('pc-msgbox') !== null ||
      document.querySelector('#pc-screen > .pc-window[inert]') !== null;
}
// Each control's box, against the table's rectangle: in pixels from the client area's corner.
function boxes(window) {
  const w = windowOf(window);
  const client = w.querySelector('.pc-client').getBoundingClientRect();
  const out = {};
  for (const c of w.querySelectorAll('.pc-client [data-kind]')) {
    const r = c.getBoundingClientRect();
    out[c.dataset.control] = [r.left - client.left, r.top - client.top, r.width, r.height];
  }
  return out;
}
// A point of the window that nothing covers, on its title bar when it can be; none when the
// window is in front already, or takes no input.
function uncoveredPoint(window) {
  const w = windowOf(window);
  if (!shown(w) || w.inert || w.style.zIndex === String(Math.max(...[...document.querySelectorAll(
      '#pc-screen > .pc-window')].map(x => Number(x.style.zIndex) || 0)))) return null;
  const bar = w.querySelector('.pc-titletext').getBoundingClientRect();
  const r = w.getBoundingClientRect();
  const candidates = [];
  for (let x = bar.left + 2; x < bar.right; x += 8) candidates.push([x, bar.top + bar.height / 2]);
  for (let y = r.top + 2; y < r.bottom; y += 8) candidates.push([r.left + 2, y], [r.right - 3, y]);
  for (const [x, y] of candidates) {
    const hit = document.elementFromPoint(x, y);
    if (hit && w.contains(hit) && !hit.closest('button,input,textarea,[role=tab],.pc-menubar'))
      return [Math.round(x), Math.round(y)];
  }
  return null;
}
// Pixels in each rectangle of a screenshot that are not the window's grey: where the page drew
// something. Rectangles are in the viewport's pixels: [left, top, width, height].
async function inkIn(dataUrl, rects) {
  const image = new Image();
  image.src = dataUrl;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  return rects.map(([left, top, width, height]) => {
    const data = context.getImageData(left, top, width, height).data;
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] !== 192 || data[i + 1] !== 192 || data[i + 2] !== 192) ++ink;
    }
    return ink;
  });
}
// The client area's corner in the viewport.
function clientCorner(window) {
  const r = windowOf(window).querySelector('.pc-client').getBoundingClientRect();
  return [r.left, r.top];
}
// Captions that do not fit their control's box, as a font too wide for the tables would leave.
function overflowing(window) {
  return [...windowOf(window).querySelectorAll('.pc-client [data-kind]')]
      .filter(c => c.checkVisibility() && c.tagName !== 'TEXTAREA' &&
              (c.scrollWidth > c.clientWidth + 1 || c.scrollHeight > c.clientHeight + 1))
      .map(c => c.dataset.control);
}
