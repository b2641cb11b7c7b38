// Loads the player: its WebAssembly as it streams in, with the progress bar counting it; a
// download that stalls or breaks is tried again, and where the player cannot start, words for the
// visitor say so in the picture's place (the technical detail goes to the console).

// Ends the page's loading with `sentence` in the picture's place and status 1. With `retry`, a Try
// again button loads again without reloading the page; without, the picture is gone for good.
function fail(sentence, retry) {
  if (document.body.dataset.exitStatus) return;
  document.getElementById('note')?.remove();
  const panel = document.createElement('div');
  panel.id = 'failed';
  panel.setAttribute('role', 'alert');
  const line = document.createElement('p');
  line.textContent = sentence;
  panel.append(line);
  if (retry) {
    const again = document.createElement('button');
    again.textContent = 'Try again';
    again.addEventListener('click', () => {
      panel.remove();
      delete document.body.dataset.exitStatus;
      retry();
    });
    panel.append(again);
    document.body.append(panel);
    again.focus();
  } else {
    document.getElementById('progress')?.remove();
    document.getElementById('canvas')?.replaceWith(panel);
  }
  document.body.dataset.exitStatus = '1';
  globalThis.Module?.vkEnded?.(1, sentence);
}
// A word beside the progress bar while the download is slow, or null to take it away.
function note(text) {
  let line = document.getElementById('note');
  if (!text) return line?.remove();
  if (!line) {
    line = document.createElement('p');
    line.id = 'note';
    line.setAttribute('role', 'status');
    document.body.append(line);
  }
  line.textContent = text;
}
// The one-file page (vorlan-kidney.html) carries the program after this script; index.html
// loads it from beside itself, which a browser allows only over http.
const carried = document.documentElement.dataset.carried === 'true';
// The program's files, named for their contents by make web.
const program = document.documentElement.dataset.program;
// The one-file page has the whole player before this script runs.
if (carried) document.getElementById('progress').value = 1;
const served = location.protocol === 'http:' || location.protocol === 'https:';
// The window description at the head of the program's WebAssembly, read as it arrives: each slide
// goes to the browser's decoder once its bytes are in, and slide 1 is the page's poster. A new
// reader for each download.
const describe = () => new DescriptionStream((i, jpeg) => {
  if (typeof createImageBitmap !== 'function') return;
  // Each slide after the first is handed over in a task of its own: a fast link brings many at
  // once, and handing them all over in one task would hold the page up.
  const handed = i === 0 ? Promise.resolve() : new Promise((resolve) => setTimeout(resolve, 0));
  const decoded = handed.then(() => createImageBitmap(new Blob([jpeg], { type: 'image/jpeg' })));
  Module.vkDecoding[i] = decoded;
  decoded.catch(() => {});  // the player says so, if it takes the slide
  if (i === 0) {
    decoded.then((bitmap) => {
      const canvas = document.getElementById('canvas');
      if (canvas) canvas.getContext('2d').drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    }, () => {});
  }
}, (bytes) => { Module.vkDescription = bytes; });
// A download that brings no byte for this long is given up; one given up or broken is tried
// again by itself after this pause, once, and then the visitor may try again.
const STALL_MS = 10000, RETRY_PAUSE_MS = 2000;
const DOWNLOAD_FAILED = 'The animation could not be loaded. Check the connection, then try again.';
// The program's WebAssembly, downloaded and compiled as it streams in from the moment this script
// runs (the page's own layout and the program's script come after), read for its description on
// the way, with the progress bar counting its bytes against the size make web wrote into the bar.
// The compiled module, once a download has come whole.
let compiled = null;
const whenCompiled = new Promise((resolve) => { compiled = resolve; });
function download(retried) {
  const bar = document.getElementById('progress');
  const total = Number(bar?.dataset.moduleBytes) || 0;
  const description = describe();
  let broken = null;  // what went wrong with the download itself, where it did
  const lost = (what) => { broken = what; return what; };
  if (bar) bar.value = 0;
  fetch(`${program}.wasm`, { credentials: 'same-origin' }).catch((error) => {
    throw lost(error);
  }).then((response) => {
    if (!response.ok) throw lost(new Error(`${program}.wasm: status ${response.status}`));
    const reader = response.body.getReader();
    let arrived = 0;
    const counted = new ReadableStream({
      async pull(controller) {
        let timer;
        const stalled = new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error(`no byte for ${STALL_MS / 1000} s`)),
                             STALL_MS);
        });
        let chunk;
        try {
          chunk = await Promise.race([reader.read(), stalled]);
        } catch (error) {
          reader.cancel().catch(() => {});
          return controller.error(lost(error));
        } finally {
          clearTimeout(timer);
        }
        if (chunk.done) {
          const problem = description.end();
          return problem ? controller.error(new Error(problem)) : controller.close();
        }
        description.push(chunk.value);
        arrived += chunk.value.byteLength;
        if (bar && total) bar.value = Math.min(1, arrived / total);
        controller.enqueue(chunk.value);
      },
    });
    return WebAssembly.compileStreaming(
      new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  }).then((module) => {
    note(null);
    compiled(module);
  }).catch((error) => {
    if (!broken) return Module.onAbort(error);  // the program itself: loading again is no help
    console.error(`vorlan-kidney: downloading ${program}.wasm failed: ${broken}`);
    if (retried) return fail(DOWNLOAD_FAILED, () => download(false));
    note('The connection is slow or broke off: trying again…');
    setTimeout(() => download(true), RETRY_PAUSE_MS);
  });
}
// The program's script asks for its WebAssembly: the module compiled as it came, instantiated.
function instantiateWasm(imports, receive) {
  whenCompiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) =>
    // The player starts in a task of its own, apart from the last of the download's.
    new Promise((resolve) => setTimeout(() => resolve(receive(instance, module)), 0))))
    .catch((error) => Module.onAbort(error));
  return {};
}
var Module = {
  vkDecoding: [],  // each slide's ImageBitmap to be, as the module arrives
  // Kept for visits without a network once the program has arrived, so that keeping the files
  // does not share the link with the program's own download.
  onRuntimeInitialized: () => {
    if (served && !carried && 'serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  },
  instantiateWasm: carried ? undefined : instantiateWasm,
  onAbort: (what) => {
    console.error(`vorlan-kidney: the player could not start: ${what}`);
    fail(carried ? 'The player could not be loaded (' + String(what).slice(0, 200) + ').'
                 : 'The animation could not be loaded: this copy of the player is damaged.');
  },
};
if (typeof WebAssembly !== 'object') {
  fail('This browser cannot run WebAssembly, which the player needs: open it in a current ' +
       'browser.');
} else if (!served && !carried) {
  fail('A browser does not run this page from a file: open vorlan-kidney.html beside it, ' +
       'which carries the whole player, or serve this folder over http, for example with ' +
       'python3 -m http.server -d build-web, and open http://localhost:8000/.');
  const one = document.createElement('a');
  one.href = 'vorlan-kidney.html';
  one.textContent = 'Open vorlan-kidney.html';
  document.getElementById('failed').append(one);
} else if (!carried) {
  download(false);
  const load = () => {
    const script = document.createElement('script');
    script.src = `${program}.js`;
    script.onerror = () => {
      console.error(`vorlan-kidney: ${program}.js could not be loaded from beside this page`);
      script.remove();
      fail(DOWNLOAD_FAILED, load);
    };
    document.body.append(script);
  };
  load();
}
