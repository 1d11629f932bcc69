// The playground page: builds the property panel from the button's published-property table
// (Module.propertyTable), sends every change to the program (Module.setProperty and friends)
// and shows the form text the program stores. The program draws the form into the canvas.
'use strict';

const $ = (id) => document.getElementById(id);
const canvas = $('form-canvas');
let rows = new Map();  // property name -> function showing a value in its control

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  postRun: [() => {
    $('loading').hidden = true;
    buildPanel();
    refresh();
  }],
};

function showMessage(text) {
  const box = $('message');
  box.textContent = text;
  box.hidden = !text;
}

// Runs a change in the program; its message, if any, is shown and nothing else changes.
function apply(message) {
  showMessage(message);
  refresh();
  return !message;
}

function refresh() {
  const table = JSON.parse(Module.propertyTable());
  for (const entry of table) {
    const show = rows.get(entry.name);
    if (show) show(entry.value);
    const row = document.querySelector(`tr[data-name="${entry.name}"]`);
    if (row) row.classList.toggle('changed', isChanged(entry));
  }
  const text = Module.formText();
  $('form-text').textContent = text;
  const name = /^\s*object\s+(\w+)/m.exec(text.split('\n').slice(1).join('\n'));
  $('button-name').textContent = name ? name[1] : 'the button';
  const caption = /^\s{2}Caption = '(.*)'$/m.exec(text);
  $('form-caption').textContent = caption ? caption[1] : '';
  fitCanvas();
}

function isChanged(entry) {
  if (entry.default === undefined) return false;
  const v = entry.value;
  if (typeof v === 'number') return v !== entry.default;
  if (v && typeof v === 'object' && 'value' in v) return v.value !== entry.default;
  return false;
}

function fitCanvas() {
  const zoom = Number($('zoom').value);
  canvas.style.width = `${canvas.width * zoom}px`;
  canvas.style.height = `${canvas.height * zoom}px`;
}

// ---- One control per kind of property ---------------------------------------------------

function textField(name, toText) {
  const input = document.createElement('input');
  input.type = 'text';
  input.addEventListener('change', () => apply(Module.setProperty(name, input.value)));
  return [input, (v) => { if (document.activeElement !== input) input.value = toText(v); }];
}

function choice(name, names) {
  const select = document.createElement('select');
  for (const n of names) select.add(new Option(n, n));
  select.addEventListener('change', () => apply(Module.setProperty(name, select.value)));
  return [select, (v) => { select.value = v; }];
}

function checkbox(name) {
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.addEventListener('change', () => apply(Module.setProperty(name, box.checked ? 'True' : 'False')));
  return [box, (v) => { box.checked = v === 'True'; }];
}

function setChoices(name, names) {
  const span = document.createElement('span');
  const boxes = names.map((n) => {
    const label = document.createElement('label');
    label.className = 'set-choice';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.value = n;
    label.append(box, n);
    span.append(label);
    box.addEventListener('change', () => {
      const chosen = boxes.filter((b) => b.checked).map((b) => b.value);
      apply(Module.setProperty(name, chosen.join(',')));
    });
    return box;
  });
  return [span, (v) => { for (const b of boxes) b.checked = v.includes(b.value); }];
}

let colourNames = null;
function colourControl(name) {
  colourNames ??= JSON.parse(Module.colourNames());
  const span = document.createElement('span');
  span.className = 'swatch-row';
  const picker = document.createElement('input');
  picker.type = 'color';
  const named = document.createElement('select');
  named.add(new Option('(custom)', ''));
  for (const c of colourNames) named.add(new Option(c.ident, c.ident));
  const code = document.createElement('input');
  code.type = 'text';
  code.size = 9;
  code.title = 'a colour name, #RRGGBB, or the number a form stores';
  span.append(picker, named, code);
  picker.addEventListener('change', () => apply(Module.setProperty(name, picker.value)));
  named.addEventListener('change', () => { if (named.value) apply(Module.setProperty(name, named.value)); });
  code.addEventListener('change', () => apply(Module.setProperty(name, code.value)));
  return [span, (v) => {
    picker.value = v.rgb;
    named.value = v.ident ?? '';
    if (document.activeElement !== code) code.value = v.ident ?? v.rgb;
  }];
}

// Floats here are angles in degrees: a slider for the turn, and a field for exact values.
function angleControl(name) {
  const span = document.createElement('span');
  const slider = document.createElement('input');
  slider.type = 'range';
  slider.min = -180;
  slider.max = 180;
  slider.step = 1;
  const [field, showField] = textField(name, (v) => String(v));
  field.size = 6;
  span.append(slider, ' ', field);
  slider.addEventListener('input', () => apply(Module.setProperty(name, slider.value)));
  return [span, (v) => { slider.value = v; showField(v); }];
}

function pictureControl(name) {
  const span = document.createElement('span');
  const info = document.createElement('span');
  const label = document.createElement('label');
  label.className = 'file-button';
  const file = document.createElement('input');
  file.type = 'file';
  file.accept = '.bmp,image/bmp';
  file.dataset.property = name;
  label.append('Choose BMP…', file);
  const clear = document.createElement('button');
  clear.type = 'button';
  clear.textContent = 'Clear';
  span.append(info, ' ', label, ' ', clear);
  file.addEventListener('change', async () => {
    const picked = file.files[0];
    if (!picked) return;
    const bytes = new Uint8Array(await picked.arrayBuffer());
    file.value = '';
    apply(Module.setPicture(name, bytes));
  });
  clear.addEventListener('click', () => apply(Module.setPicture(name, '')));
  return [span, (v) => { info.textContent = v ? `${v.width} × ${v.height}` : '(none)'; }];
}

function controlFor(entry) {
  switch (entry.kind) {
    case 'integer': return textField(entry.name, (v) => String(v));
    case 'colour': return colourControl(entry.name);
    case 'bool': return checkbox(entry.name);
    case 'enum': return choice(entry.name, entry.names);
    case 'set': return setChoices(entry.name, entry.names);
    case 'float': return angleControl(entry.name);
    case 'string': return textField(entry.name, (v) => v);
    case 'picture': return pictureControl(entry.name);
    default: return null;
  }
}

function buildPanel() {
  const body = $('properties').tBodies[0];
  body.replaceChildren();
  rows = new Map();
  for (const entry of JSON.parse(Module.propertyTable())) {
    const made = controlFor(entry);
    if (!made) continue;
    const [control, show] = made;
    const row = body.insertRow();
    row.dataset.name = entry.name;
    row.dataset.kind = entry.kind;
    row.insertCell().textContent = entry.name;
    row.insertCell().append(control);
    rows.set(entry.name, show);
  }
}

// ---- The form text ------------------------------------------------------------------------

$('download').addEventListener('click', () => {
  const text = Module.formText();
  const name = (/^object\s+\w+\s*:/.exec(text) ? /^object\s+(\w+)/.exec(text)[1] : 'Form') + '.dfm';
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
  const message = Module.loadForm(bytes);  // the program gets the bytes as they are
  showMessage(message);
  if (!message) buildPanel();
  refresh();
});

$('filter').addEventListener('input', () => {
  const words = $('filter').value.trim().toLowerCase();
  for (const row of $('properties').tBodies[0].rows)
    row.hidden = words !== '' && !row.dataset.name.toLowerCase().includes(words);
});
$('zoom').addEventListener('change', fitCanvas);
setInterval(() => {
  if (!Module.clicks) return;
  $('clicks').textContent = `OnClick: ${Module.clicks()}`;
  $('paint-time').textContent = `Last paint: ${Module.lastPaintMilliseconds().toFixed(3)} ms`;
}, 100);
