// The figures of web_bench.sh: sizes, start-up and judging in headless chromium.
// Arguments: the folder of the made quizzes, the list of "name source" lines.

import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(path.join(process.env.NODE_PATH, 'noop.js'));
const puppeteer = require('puppeteer-core');
const [folder, listFile] = process.argv.slice(2);
const names = fs.readFileSync(listFile, 'utf8').trim().split('\n').map((line) => line.split(' ')[0]);
const runs = Number(process.env.ZELTO_BENCH_RUNS || 7);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The media the page carries, decoded: what the executable stores too.
function mediaBytes(page) {
  let total = 0;
  for (const m of page.matchAll(/<script type="application\/octet-stream" id="zelto-media-\d+">([^<]*)<\/script>/g))
    total += Math.floor((m[1].length * 3) / 4) - (m[1].endsWith('==') ? 2 : m[1].endsWith('=') ? 1 : 0);
  return total;
}

console.log('web_bench: page and package against the executable');
console.log('  quiz        executable      page   package     media   page / (1.4 x media + 100 KB)');
for (const name of names) {
  const size = (ext) => fs.statSync(path.join(folder, `${name}.${ext}`)).size;
  const page = fs.readFileSync(path.join(folder, `${name}.html`), 'latin1');
  const media = mediaBytes(page);
  const budget = 1.4 * media + 100 * 1024;
  console.log(`  ${name.padEnd(10)} ${String(size('exe')).padStart(10)} ${String(size('html')).padStart(9)} ` +
    `${String(size('zip')).padStart(9)} ${String(media).padStart(9)}   ${(size('html') / budget).toFixed(2)}`);
}

const browser = await puppeteer.launch({
  executablePath: process.env.ZELTO_CHROMIUM || '/usr/lib/chromium/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
});

// Navigation start to the first box focused and taking input (the page marks it ready then).
async function startup(name) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`file://${path.join(folder, `${name}.html`)}`);
    await page.waitForSelector('html[data-ready]');
    times.push(await page.evaluate(() => Number(document.documentElement.dataset.ready)));
    times.parsed = (times.parsed || []).concat(await page.evaluate(() =>
      performance.getEntriesByType('navigation')[0].domInteractive));
    times.painted = (times.painted || []).concat(await page.evaluate(() =>
      (performance.getEntriesByName('first-contentful-paint')[0] || { startTime: NaN }).startTime));
    const images = await page.evaluate(async () => {
      await Promise.all([...document.images].map((img) => img.decode().catch(() => {})));
      return performance.now();
    });
    times.images = (times.images || []).concat(images);
    await context.close();
  }
  return { ready: median(times), pictures: median(times.images), parsed: median(times.parsed),
    painted: median(times.painted) };
}

const empty = await startup('empty');
const photos = await startup('96-photos');
console.log(`web_bench: from navigation, in ms (median of ${runs}): document parsed, first box focused and`);
console.log('  taking input, first paint, every picture decoded');
for (const [label, t] of [['one-question page', empty], ['96-picture page', photos]])
  console.log(`  ${label.padEnd(18)} ${t.parsed.toFixed(0).padStart(5)} ${t.ready.toFixed(0).padStart(5)} ` +
    `${t.painted.toFixed(0).padStart(5)} ${Number.isNaN(t.pictures) ? '' : t.pictures.toFixed(0).padStart(5)}`);
console.log(`  the 96-picture page takes input ${(photos.ready / empty.ready).toFixed(2)} x as long as the one-question page`);

// A key press to the verdict on the screen, with a long answer (the most work for the judge).
const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.goto(`file://${path.join(folder, 'texte.html')}`);
await page.waitForSelector('html[data-ready]');
await page.evaluate(() => { document.getElementById('box-3').value = 'MADRI'.repeat(50); });
const delays = [];
for (let i = 0; i < 50; i++) {
  await page.focus('#box-3');
  await page.evaluate(() => {
    const box = document.getElementById('box-3');
    const label = document.getElementById('verdict-3');
    label.textContent = '';
    window.measured = new Promise((resolve) => {
      let start = 0;
      box.addEventListener('keydown', () => { start = performance.now(); }, { capture: true, once: true });
      new MutationObserver((_, observer) => {
        observer.disconnect();
        resolve(performance.now() - start);
      }).observe(label, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.keyboard.press('Enter');
  const measured = page.evaluate(() => window.measured);
  delays.push(await measured);
}
console.log(`web_bench: key press to verdict written, 250-character answer: median ${median(delays).toFixed(2)} ms, ` +
  `worst ${Math.max(...delays).toFixed(2)} ms (50 presses)`);
await context.close();
await browser.close();
