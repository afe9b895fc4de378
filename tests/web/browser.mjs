// One headless Debian chromium per test file, and what the tests need of it:
// a page opened from disk or from a local server, every request it makes,
// every error it prints, the builder to make the pages from.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { builder } from './paths.mjs';

export { root, builder } from './paths.mjs';
const chromium = process.env.ZELTO_CHROMIUM || '/usr/lib/chromium/chromium';

export function scratchFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `zelto-web-${name}-`));
}

// zelto-build with these arguments; its output, or the error it ended with.
export function build(...args) {
  return execFileSync(builder, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

export function buildPage(source, folder, name = 'quiz.html', kind = '--web') {
  const output = path.join(folder, name);
  build(kind, source, '-o', output);
  return output;
}

export async function launch() {
  const profile = scratchFolder('profile');
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
      '--use-fake-device-for-media-stream', '--mute-audio'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Debian's Firefox ESR, driven the same way, for the pages' second engine.
export async function launchFirefox() {
  const profile = scratchFolder('firefox');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.ZELTO_FIREFOX || '/usr/bin/firefox-esr', headless: true,
    userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page that records every request but the page's own document, and every
// error; in a context of its own, so that no stored answers of another test
// come in. Closing the page closes its context.
export async function openPage(browser, url, { width = 1024, height = 768, mobile = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  await page.setViewport({ width, height, isMobile: mobile, hasTouch: mobile });
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => {
    if (request.url() !== url && !request.url().startsWith('blob:') && !request.url().startsWith('data:'))
      page.requests.push(request.url());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return page;
}

export const fileUrl = (file) => pathToFileURL(file).href;

// The verdict label of box `slot` (1-based), its word and colour group.
export async function verdict(page, slot) {
  return page.$eval(`#verdict-${slot}`, (label) => ({ word: label.textContent, shade: label.dataset.shade }));
}

export async function header(page) {
  return page.evaluate(() => ({
    score: document.getElementById('score').textContent,
    code: document.getElementById('code').value,
  }));
}

// Types into box `slot` as a pupil does, replacing what it held, then presses `key` (Enter or Tab).
export async function answer(page, slot, text, key = 'Enter') {
  await page.click(`#box-${slot}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
  if (key) await page.keyboard.press(key);
}

// What `zelto-build --try` says to a typed text: one word per box.
export function tryVerdicts(source, question, typed) {
  return build('--try', source, String(question), typed).trim().split('\n')
    .map((line) => line.replace(/^case \d : /, '').replace(/ \(réponse acceptée.*$/, ''));
}

// The colour the player paints a verdict label with, by its word.
export function verdictColour(word) {
  const colours = { BRAVO: 'rgb(0, 255, 0)', FAUX: 'rgb(255, 0, 0)', Anagramme: 'rgb(255, 100, 0)', '?': 'rgb(255, 255, 255)' };
  return colours[word] || 'rgb(255, 203, 38)';
}

// Nothing left the page and nothing went wrong in it.
export function assertQuiet(assert, page) {
  assert.deepEqual(page.requests, [], 'no request leaves the page');
  assert.deepEqual(page.errors, [], 'no error in the page');
}

export function writeQuiz(folder, toml, files = {}) {
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  const source = path.join(folder, 'quiz.toml');
  fs.writeFileSync(source, toml);
  return source;
}

// The hint dialog, if it is open: its title and text.
export async function openDialog(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('hint-dialog');
    return dialog.open ? { title: dialog.querySelector('h2').textContent, text: dialog.querySelector('p').textContent } : null;
  });
}
