// The designer page: the palette and the object inspector, made from what the program says
// (Module.palette, Module.inspector), and the overlay of grid dots, grab handles and rubber
// band over the form the program draws. Input on the form's canvas goes to the program as
// Win32 input; the form designer in the program decides what it does.
'use strict';

const $ = (id) => document.getElementById(id);
const canvas = $('form-canvas');
const overlay = $('overlay');
let showingEvents = false;
let seenChanges = -1;
const expanded = new Set();  // groups (Font) shown open in the inspector
const clockStep = measureClockStep();

// The smallest step of the page's clock, in milliseconds. Browsers coarsen it (to a tenth of
// a millisecond, or a few microseconds in a page served cross-origin isolated), and a paint
// shorter than a step can read as no time at all.
function measureClockStep() {
  let step = Infinity;
  for (let i = 0; i < 5; ++i) {
    const start = performance.now();
    let now = start;
    while (now === start) now = performance.now();
    step = Math.min(step, now - start);
  }
  return step;
}

// The last paint's time as the page's clock read it: one that read as no time took less than
// one step of the clock.
function paintTimeText(milliseconds) {
  return milliseconds > 0 ? `Last paint: ${milliseconds.toFixed(3)} ms`
                          : `Last paint: under ${Math.max(clockStep, 0.001).toFixed(3)} ms`;
}

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  postRun: [() => {
    $('loading').hidden = true;
    buildPalette();
    requestAnimationFrame(frame);
  }],
};

function showMessage(text) {
  const box = $('message');
  box.textContent = text;
  box.hidden = !text;
}

// A change asked for on the page: its message, if any, is shown; the design follows.
function apply(message) {
  showMessage(message);
  refresh();
  return !message;
}

// Follows the program: every change of the design or the selection shows on the next frame.
function frame() {
  const changes = Module.changes();
  if (changes !== seenChanges) {
    seenChanges = changes;
    refresh();
  }
  drawOverlay();
  $('paint-time').textContent = paintTimeText(Module.lastPaintMilliseconds());
  requestAnimationFrame(frame);
}

function refresh() {
  seenChanges = Module.changes();
  const text = Module.formText();
  $('form-text').textContent = text;
  const caption = /^\s{2}Caption = '(.*)'$/m.exec(text);
  $('form-caption').textContent = caption ? caption[1] : '';
  const names = JSON.parse(Module.selection());
  $('selected-name').textContent = names.length > 1 ? `${names.length} components` : names[0];
  const picked = Module.pickedClass();
  for (const tool of document.querySelectorAll('.tool'))
    tool.classList.toggle('picked', (tool.dataset.cls ?? '') === picked);
  buildInspector();
}

// A press on the form gives it the keyboard, for the designer's keys and the clipboard.
canvas.addEventListener('pointerdown', () => canvas.focus());

// ---- Palette ------------------------------------------------------------------------------

function buildPalette() {
  const pages = $('pages');
  pages.replaceChildren();
  for (const { page, classes } of JSON.parse(Module.palette())) {
    const heading = document.createElement('h3');
    heading.textContent = page;
    pages.append(heading);
    for (const cls of classes) {
      const tool = document.createElement('button');
      tool.type = 'button';
      tool.className = 'tool';
      tool.dataset.cls = cls;
      tool.textContent = cls;
      tool.addEventListener('click', () => { apply(Module.pickClass(cls)); canvas.focus(); });
      pages.append(tool);
    }
  }
  $('pointer').dataset.cls = '';
  $('pointer').addEventListener('click', () => { apply(Module.pickClass('')); canvas.focus(); });
}

// ---- Overlay: what the designer draws over the form ---------------------------------------

function drawOverlay() {
  if (overlay.width !== canvas.width) overlay.width = canvas.width;
  if (overlay.height !== canvas.height) overlay.height = canvas.height;
  const g = overlay.getContext('2d');
  g.clearRect(0, 0, overlay.width, overlay.height);
  overlay.hidden = !$('show-grid').checked;
  if (overlay.hidden) return;
  const o = JSON.parse(Module.overlay());
  const inside = (x, y) => o.controls.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);
  g.fillStyle = '#000';
  for (let y = 0; y < overlay.height; y += o.grid)
    for (let x = 0; x < overlay.width; x += o.grid)
      if (!inside(x, y)) g.fillRect(x, y, 1, 1);
  g.fillStyle = '#000';
  for (const [l, t, r, b] of o.handles) g.fillRect(l, t, r - l, b - t);
  if (o.selected.length > 1) {
    g.fillStyle = '#808080';
    for (const [l, t, r, b] of o.selected)
      for (const [x, y] of [[l, t], [r, t], [l, b], [r, b]]) g.fillRect(x - 2, y - 2, o.grab, o.grab);
  }
  if (o.band) {
    const [l, t, r, b] = o.band;
    g.setLineDash([2, 2]);
    g.strokeStyle = '#000';
    g.strokeRect(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
    g.setLineDash([]);
  }
}

// ---- Inspector --------------------------------------------------------------------------------

function textEditor(row, send) {
  const input = document.createElement('input');
  input.type = 'text';
  input.value = row.value;
  input.placeholder = row.mixed ? '(different)' : '';
  input.addEventListener('change', () => { if (!apply(send(input.value))) input.value = row.value; });
  return input;
}

function choiceEditor(row, choices) {
  const select = document.createElement('select');
  if (row.mixed) select.add(new Option('(different)', ''));
  for (const c of choices) select.add(new Option(c === '' ? '(none)' : c, c));
  select.value = row.mixed ? '' : row.value;
  select.addEventListener('change', () => apply(Module.setProperty(row.name, select.value)));
  return select;
}

function boolEditor(row) {
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = row.value === 'True';
  box.indeterminate = row.mixed;
  box.addEventListener('change', () => apply(Module.setProperty(row.name, box.checked ? 'True' : 'False')));
  return box;
}

function setEditor(row) {
  const span = document.createElement('span');
  const members = row.value.replace(/^\[|\]$/g, '').split(',').filter((m) => m);
  const boxes = row.choices.map((choice) => {
    const label = document.createElement('label');
    label.className = 'set-choice';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.value = choice;
    box.checked = members.includes(choice);
    label.append(box, choice);
    span.append(label);
    box.addEventListener('change', () => {
      const chosen = boxes.filter((b) => b.checked).map((b) => b.value);
      apply(Module.setProperty(row.name, `[${chosen.join(',')}]`));
    });
    return box;
  });
  return span;
}

function colourEditor(row) {
  const span = document.createElement('span');
  span.className = 'swatch-row';
  const named = document.createElement('select');
  named.add(new Option(row.mixed ? '(different)' : '(custom)', ''));
  for (const c of row.choices) named.add(new Option(c, c));
  named.value = row.choices.includes(row.value) ? row.value : '';
  named.addEventListener('change', () => { if (named.value) apply(Module.setProperty(row.name, named.value)); });
  const code = textEditor(row, (v) => Module.setProperty(row.name, v));
  code.title = 'a colour name, #RRGGBB, $00BBGGRR or the number a form stores';
  span.append(named, code);
  return span;
}

function pictureEditor(row) {
  const span = document.createElement('span');
  const label = document.createElement('label');
  label.className = 'file-button';
  const file = document.createElement('input');
  file.type = 'file';
  file.accept = '.bmp,image/bmp';
  label.append('Load BMP…', file);
  const clear = document.createElement('button');
  clear.type = 'button';
  clear.textContent = 'Clear';
  span.append(row.mixed ? '(different)' : row.value, ' ', label, ' ', clear);
  file.addEventListener('change', async () => {
    const picked = file.files[0];
    if (!picked) return;
    const bytes = new Uint8Array(await picked.arrayBuffer());
    file.value = '';
    apply(Module.setPicture(row.name, bytes));
  });
  clear.addEventListener('click', () => apply(Module.setPicture(row.name, '')));
  return span;
}

// An event names its handler; a double click names the usual one (FMBtn1Click).
function eventEditor(row) {
  const input = textEditor(row, (v) => Module.setEvent(row.name, v));
  input.title = 'double click: the usual handler name';
  input.addEventListener('dblclick', () => {
    const names = JSON.parse(Module.selection());
    input.value = names[0] + row.name.replace(/^On/, '');
    input.dispatchEvent(new Event('change'));
  });
  return input;
}

function editorFor(row) {
  switch (row.editor) {
    case 'integer':
    case 'float':
    case 'string': return textEditor(row, (v) => Module.setProperty(row.name, v));
    case 'enum':
    case 'component': return choiceEditor(row, row.choices);
    case 'bool': return boolEditor(row);
    case 'set': return setEditor(row);
    case 'colour': return colourEditor(row);
    case 'picture': return pictureEditor(row);
    case 'event': return eventEditor(row);
    case 'group': {
      const toggle = document.createElement('span');
      toggle.className = 'expander';
      toggle.textContent = `${expanded.has(row.name) ? '▾' : '▸'} ${row.value}`;
      toggle.addEventListener('click', () => {
        if (!expanded.delete(row.name)) expanded.add(row.name);
        buildInspector();
      });
      return toggle;
    }
    default: return document.createTextNode(row.value);
  }
}

function buildInspector() {
  // A field being typed in keeps its text until the change is made.
  const focused = document.activeElement;
  if (focused && focused.closest && focused.closest('#properties') && focused.type === 'text') return;
  const body = $('properties').tBodies[0];
  body.replaceChildren();
  for (const row of JSON.parse(Module.inspector(showingEvents))) {
    const dot = row.name.lastIndexOf('.');
    if (dot >= 0 && !expanded.has(row.name.slice(0, dot))) continue;
    const tr = body.insertRow();
    tr.dataset.name = row.name;
    tr.dataset.editor = row.editor;
    tr.classList.toggle('stored', row.stored);
    tr.classList.toggle('member', dot >= 0);
    tr.insertCell().textContent = dot >= 0 ? row.name.slice(dot + 1) : row.name;
    tr.insertCell().append(editorFor(row));
  }
}

function showTab(events) {
  showingEvents = events;
  $('tab-properties').classList.toggle('active', !events);
  $('tab-events').classList.toggle('active', events);
  buildInspector();
}
$('tab-properties').addEventListener('click', () => showTab(false));
$('tab-events').addEventListener('click', () => showTab(true));

// ---- Clipboard, undo, the form text ---------------------------------------------------------

// Ctrl+C and Ctrl+V on the form: the selection travels as form text on the clipboard. Where the
// page may not reach the system's clipboard, it pastes what it copied last.
let lastCopied = '';
canvas.addEventListener('keydown', (e) => {
  if (!e.ctrlKey || e.altKey) return;
  if (e.code === 'KeyC') {
    lastCopied = Module.copySelection();
    navigator.clipboard?.writeText(lastCopied).catch(() => {});
  } else if (e.code === 'KeyV') {
    const read = navigator.clipboard ? navigator.clipboard.readText() : Promise.reject();
    read.catch(() => lastCopied).then((text) => apply(Module.paste(text)));
  }
});
$('undo').addEventListener('click', () => { Module.undo(); refresh(); });
$('redo').addEventListener('click', () => { Module.redo(); refresh(); });

$('download').addEventListener('click', () => {
  const text = Module.formText();
  const name = (/^object\s+(\w+)/.exec(text)?.[1] ?? 'Form') + '.dfm';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

$('load-form').addEventListener('change', async (event) => {
  const picked = event.target.files[0];
  if (!picked) return;
  const bytes = new Uint8Array(await picked.arrayBuffer());
  event.target.value = '';
  apply(Module.loadForm(bytes));  // the program gets the bytes as they are
});
