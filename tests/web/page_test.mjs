// Plays the browser page in the system's headless Chromium, as a phone would: loads it, taps to
// wake its sound, lets the autopilot race, looks at the drawn frames, then reloads and checks the
// progress was kept in the browser's storage, also when that storage refuses a write.
//   node page_test.mjs <folder of zenorally.html> <folder for the screenshots>
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageFolder, outFolder] = process.argv.slice(2);
const CHROMIUM = process.env.ZENO_CHROMIUM || '/usr/bin/chromium';
// A phone held upright: 390 x 844 CSS pixels at three pixels each would be 1170 x 2532; two keep the
// software renderer's frames affordable.
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const MIME = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
              '.data': 'application/octet-stream'};

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

// The page's files on a loopback port of our own.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'zenorally.html';
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': MIME[path.extname(name)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Everything the page prints, and a way to wait for a line.
function listen(page) {
  const lines = [];
  const waiters = [];
  page.on('console', message => {
    const text = message.text();
    lines.push(text);
    for (const w of waiters.slice()) {
      if (w.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', error => lines.push('page error: ' + error.message));
  const waitFor = (pattern, seconds) => {
    const test = text => pattern.test(text);
    const seen = lines.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no line matching ${pattern} in ${seconds} s`)),
                               seconds * 1000);
      waiters.push({test, resolve: text => { clearTimeout(timer); resolve(text); }});
    });
  };
  return {lines, waitFor, clear: () => lines.splice(0)};
}

// What the canvas shows right after the game drew it: how many distinct colours a grid of samples
// holds (one colour is a blank frame).
function sampleColours(page) {
  return page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => {
    const canvas = Module.canvas;
    const copy = document.createElement('canvas');
    copy.width = 64;
    copy.height = 128;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0, copy.width, copy.height);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    resolve(colours.size);
  })));
}

// The page's sound as the page sees it, read without the driver's gesture.
async function soundState(cdp) {
  const {result} = await cdp.send('Runtime.evaluate', {
    expression: "typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'no sound'",
    returnByValue: true,
  });
  return result.value;
}

const framesNow = page => page.evaluate(() => Module.zenoFrames || 0);
const readSave = page => page.evaluate(() => {
  try {
    return JSON.parse(new TextDecoder().decode(FS.readFile('/zeno/SaveData.json')));
  } catch (e) {
    return null;
  }
});
const copiesDone = page => page.evaluate(() => Module.zenoLastingCopy.done);
const overallLevel = save => save?.levelPack?.overallLevel;
const sleep = seconds => new Promise(resolve => setTimeout(resolve, seconds * 1000));

async function waitUntil(page, condition, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await condition()) return true;
    await sleep(0.2);
  }
  throw new Error(`${what} did not happen within ${seconds} s`);
}

const server = await serve(pageFolder);
const base = `http://127.0.0.1:${server.address().port}/zenorally.html`;
const browser = await puppeteer.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=document-user-activation-required'],
});
const figures = {};
try {
  let page = await browser.newPage();
  await page.emulate({viewport: PHONE, userAgent: (await browser.userAgent()) + ' Mobile'});
  let log = listen(page);
  let cdp = await page.createCDPSession();

  // First visit: the autopilot plays from a fresh install.
  const loadStart = Date.now();
  await page.goto(`${base}?autopilot&seed=3&state-log`);
  await log.waitFor(/^state MainMenu$/, 120);
  figures.secondsToMainMenu = (Date.now() - loadStart) / 1000;
  check(await page.evaluate(() => typeof GLctx !== 'undefined' && GLctx instanceof WebGL2RenderingContext),
        'the game draws through a WebGL2 context');
  const canvas = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return {pixels: [Module.canvas.width, Module.canvas.height],
            expected: [Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio)]};
  });
  check(canvas.pixels.join('x') === canvas.expected.join('x') && canvas.pixels[1] === PHONE.height * 2,
        'the canvas fills the portrait viewport at the device pixel ratio', canvas.pixels.join('x'));

  await log.waitFor(/^state Gameplay$/, 60);
  await sleep(4);
  const raceFrames = await framesNow(page);
  const raceStart = Date.now();
  await sleep(5);
  figures.framesPerSecond = ((await framesNow(page)) - raceFrames) / ((Date.now() - raceStart) / 1000);
  const colours = await sampleColours(page);
  check(colours > 16, 'a race is drawn on the canvas', `${colours} colours in the samples`);
  await page.screenshot({path: path.join(outFolder, 'race.png')});

  // The race ends and the progress is saved and copied to the browser's storage.
  await log.waitFor(/^state (LevelComplete|GameOver)$/, 120);
  await waitUntil(page, async () => overallLevel(await readSave(page)) >= 1, 60, 'saving the finished race');
  const saved = await readSave(page);
  check(log.lines.every(line => !/error/i.test(line) || /^state /.test(line)), 'no error on the first visit',
        log.lines.filter(line => /error/i.test(line)).slice(0, 3).join(' | '));

  // A reload (no autopilot: a player coming back): a tap on the main menu starts the race and
  // wakes the sound, and the progress is where it was. (Until the tap the page is only read
  // through a plain evaluation: the driver's own counts as a gesture.)
  // A new tab: a browser lets a page that a tap already woke make sound again after a reload.
  const openTab = async () => {
    await page.close();
    page = await browser.newPage();
    await page.emulate({viewport: PHONE, userAgent: (await browser.userAgent()) + ' Mobile'});
    log = listen(page);
    cdp = await page.createCDPSession();
    await page.goto(`${base}?state-log`);
    await log.waitFor(/^state MainMenu$/, 120);
  };
  await openTab();
  // After the first win the main menu asks for a rating, once per save, and saves that it asked;
  // the player who comes back after that finds the menu itself.
  await waitUntil(page, async () => (await readSave(page))?.showedRateUs === true, 30, 'the rating question');
  await waitUntil(page, () => page.evaluate(() => !Module.zenoLastingCopy.running && !Module.zenoLastingCopy.again),
                  30, 'copying the save to the browser\'s storage');
  await openTab();
  const asleep = await soundState(cdp);
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
  await log.waitFor(/^state Gameplay$/, 30);
  check(true, 'a tap on the main menu starts the race');
  // Waking is asynchronous: give it a moment.
  let awake = await soundState(cdp);
  for (let i = 0; i < 15 && awake !== 'running'; i++) {
    await sleep(0.2);
    awake = await soundState(cdp);
  }
  check(asleep === 'suspended' && awake === 'running', 'the first touch starts the sound', `${asleep} -> ${awake}`);
  const reloaded = await readSave(page);
  check(overallLevel(reloaded) === overallLevel(saved) && overallLevel(saved) >= 1,
        'the save survives a reload', `level ${overallLevel(saved)} -> ${overallLevel(reloaded)}`);

  // A full storage: the copy fails, the failure is logged, the game plays on, and the stored save
  // is the last whole one.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  const framesBefore = await framesNow(page);
  await page.evaluate(() => {
    const save = JSON.parse(new TextDecoder().decode(FS.readFile('/zeno/SaveData.json')));
    FS.writeFile('/zeno/probe.json', JSON.stringify(save));
    Module.zenoUpdateLastingCopy();
  });
  await log.waitFor(/could not be kept in the browser's storage.*QuotaExceededError/, 30);
  const goesOn = await waitUntil(page, async () => (await framesNow(page)) > framesBefore + 10, 30,
                                 'drawing after the refused copy').catch(() => false);
  check(goesOn, 'the game goes on after the storage refused a copy');
  log.clear();
  await page.reload();
  await log.waitFor(/^state MainMenu$/, 120);
  const afterQuota = await readSave(page);
  check(overallLevel(afterQuota) === overallLevel(saved), 'the stored save is whole after the refused copy');
  check(!(await page.evaluate(() => FS.analyzePath('/zeno/probe.json').exists)),
        'nothing of the refused copy was stored');

  // A browser without WebGL 2 gets a message instead of a page that never loads.
  const bare = await puppeteer.launch({executablePath: CHROMIUM, headless: true,
                                       args: ['--no-sandbox', '--disable-webgl', '--disable-3d-apis']});
  try {
    const plain = await bare.newPage();
    await plain.goto(base);
    const told = await plain.waitForFunction(() => /WebGL 2/.test(document.getElementById('cover').textContent),
                                             {timeout: 60000}).then(() => true, () => false);
    check(told, 'a browser without WebGL 2 is told why the game does not start');
  } finally {
    await bare.close();
  }

  const sizes = Object.fromEntries(['zenorally.html', 'zenorally.js', 'zenorally.wasm', 'zenorally.data']
      .map(name => [name, fs.statSync(path.join(pageFolder, name)).size]));
  figures.bytes = sizes;
  console.log('figures ' + JSON.stringify(figures));
} catch (error) {
  failures++;
  console.log('FAIL ' + error.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
