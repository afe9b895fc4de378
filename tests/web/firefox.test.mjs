// The examples' pages in Firefox ESR too, opened from disk: the judge runs
// there and gives the verdicts `zelto-build --try` gives, a right answer
// shows its hint, and answers come back after a reload.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { buildPage, fileUrl, launchFirefox, root, scratchFolder, tryVerdicts, writeQuiz } from './browser.mjs';

let browser;
before(async () => { browser = await launchFirefox(); });
after(async () => { await browser.close(); });

async function open(file) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(fileUrl(file));
  await page.waitForSelector('html[data-ready]');
  return page;
}

test('every example plays in Firefox with the verdicts of the player', async () => {
  for (const name of ['texte', 'image', 'son', 'video']) {
    const source = path.join(root, 'examples', name, 'quiz.toml');
    const page = await open(buildPage(source, scratchFolder(`firefox-${name}`)));
    const expected = await page.evaluate(() => JSON.parse(document.getElementById('zelto-quiz').textContent).questions[0].accepted[0][0]);
    for (const typed of [expected.slice(0, -1), expected.toLowerCase()]) {
      await page.focus('#box-1');
      await page.evaluate(() => { document.getElementById('box-1').value = ''; });
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      const shown = await page.$eval('#verdict-1', (label) => label.textContent);
      assert.equal(shown, tryVerdicts(source, 1, typed)[0], `${name}: "${typed}"`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('in Firefox, a right answer brings its hint and answers come back after a reload', async () => {
  // A quiz of its own, so that no answers of the test above come back.
  const folder = scratchFolder('firefox-reload');
  const text = fs.readFileSync(path.join(root, 'examples/texte/quiz.toml'), 'utf8').replace('Capitales', 'Villes');
  const file = buildPage(writeQuiz(folder, text), folder);
  const page = await open(file);
  await page.focus('#box-2');
  await page.keyboard.type('rome');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('hint-dialog').open);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.equal(await page.$eval('#box-2', (box) => box.value), 'rome');
  assert.equal(await page.$eval('#score', (score) => score.textContent), ' 1 / 5');
  assert.deepEqual(page.errors, []);
  await page.close();
});
