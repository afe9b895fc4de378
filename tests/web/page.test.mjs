// The web page in Debian's chromium, opened from disk and played with real
// key presses: the verdicts `zelto-build --try` gives, the player's colours,
// score, codes and hint modes, answers kept across a reload, the answers file
// the player writes, a sound that plays, hostile texts shown as text, no
// request leaving the page, and no WCAG 2 A/AA violation.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  answer, assertQuiet, buildPage, fileUrl, header, launch, openDialog, openPage, root, scratchFolder,
  tryVerdicts, verdict, verdictColour, writeQuiz,
} from './browser.mjs';
import { parityDump } from './paths.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const examples = ['texte', 'image', 'son', 'video'];
const axeSource = fs.readFileSync(path.join(root, 'tests/web/node_modules/axe-core/axe.min.js'), 'utf8');

async function quizData(page) {
  return page.evaluate(() => JSON.parse(document.getElementById('zelto-quiz').textContent));
}

// Near misses of an answer, so that every kind of verdict comes up.
function attempts(expected) {
  const reversed = [...expected].reverse().join('');
  return [expected, ` ${expected.toLowerCase()} `, expected.slice(0, -1), expected.slice(0, -2), reversed,
    `${expected} EN PLUS`, 'zzz', ''];
}

async function closeDialogIfOpen(page) {
  await new Promise((resolve) => setTimeout(resolve, 100));  // the dialog opens once the focus has settled
  if (await openDialog(page)) {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('hint-dialog').open);
  }
}

for (const name of examples) {
  test(`the ${name} example plays from disk with the verdicts, colours, score and code of the player`, async () => {
    const folder = scratchFolder(name);
    const source = path.join(root, 'examples', name, 'quiz.toml');
    const page = await openPage(browser, fileUrl(buildPage(source, folder)));
    const quiz = await quizData(page);
    const perQuestion = quiz.answersPerQuestion;
    const typed = [];
    let slot = 0;
    for (const [q, data] of quiz.questions.entries()) {
      for (let box = 0; box < perQuestion; box++, slot++) {
        const expected = data.accepted[box][0];
        const text = attempts(expected)[(slot + q) % 8];
        typed.push(text);
        await page.focus(`#box-${slot + 1}`);
        await page.keyboard.type(text);
        await page.keyboard.press(slot % 2 ? 'Enter' : 'Tab');
        await closeDialogIfOpen(page);
      }
    }
    await page.focus('#box-1');  // the last box is left, and judged
    await closeDialogIfOpen(page);

    let right = 0;
    slot = 0;
    for (let q = 1; q <= quiz.questions.length; q++) {
      const words = tryVerdicts(source, q, typed[slot]).slice(0, perQuestion);
      if (perQuestion === 2) words[1] = tryVerdicts(source, q, typed[slot + 1])[1];
      let all = true;
      for (const word of words) {
        slot++;
        const shown = await verdict(page, slot);
        assert.equal(shown.word, word, `question ${q}, box ${slot}: "${typed[slot - 1]}"`);
        const colour = await page.$eval(`#verdict-${slot}`, (label) => getComputedStyle(label).backgroundColor);
        assert.equal(colour, verdictColour(word), `colour of "${word}"`);
        all &&= word === 'BRAVO';
      }
      if (all) right++;
    }
    assert.ok(right > 0, 'some questions are right');
    assert.deepEqual(await header(page), {
      score: ` ${right} / ${quiz.questions.length}`, code: right ? quiz.codes[right - 1] : '      ',
    });
    assertQuiet(assert, page);
    await page.close();
  });
}

test('every example passes axe-core WCAG 2 A and AA checks, on a desktop and on a phone', async () => {
  for (const name of examples) {
    const folder = scratchFolder(`axe-${name}`);
    const file = buildPage(path.join(root, 'examples', name, 'quiz.toml'), folder);
    for (const size of [{ width: 1024, height: 768 }, { width: 360, height: 740, mobile: true }]) {
      const page = await openPage(browser, fileUrl(file), size);
      await answer(page, 1, 'x', 'Enter');
      await page.evaluate(axeSource);
      const result = await page.evaluate(() =>
        window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] }));
      const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      assert.deepEqual(violations, [], `${name} at ${size.width} px`);
      if (size.mobile) {
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name}: nothing wider than a 360 px phone (${overflow} px too wide)`);
      }
      assertQuiet(assert, page);
      await page.close();
    }
  }
});

test('boxes, verdicts and the score are named for a screen reader', async () => {
  const folder = scratchFolder('names');
  const page = await openPage(browser, fileUrl(buildPage(path.join(root, 'examples/image/quiz.toml'), folder)));
  const named = async (selector) => {
    const node = await page.accessibility.snapshot({ root: await page.$(selector) });
    return { role: node.role, name: node.name };
  };
  assert.deepEqual(await named('#box-1'), { role: 'textbox', name: 'Question 1, Forme' });
  assert.deepEqual(await named('#box-4'), { role: 'textbox', name: 'Question 2, Couleur' });
  assert.deepEqual(await named('#score'), { role: 'status', name: 'Score' });
  assert.equal(await page.$eval('#box-1', (box) => box.getAttribute('aria-describedby')), 'verdict-1');
  assert.equal(await page.$eval('#picture-1', (img) => img.alt), 'Image de la question 1');
  const attributes = await page.$eval('#box-1', (box) =>
    ['autocomplete', 'autocapitalize', 'autocorrect', 'spellcheck'].map((a) => box.getAttribute(a)));
  assert.deepEqual(attributes, ['off', 'off', 'off', 'false']);
  await page.close();
});

function pictureQuiz(mode, extra = '') {
  return `genre = "image"\ntitre = "Indices"\nindices = ${mode}\ncodes = ["UN", "DEUX"]\n${extra}` +
    '[[question]]\nimage = "q.jpg"\nimage_reponse = "r.jpg"\nreponse = "R1"\nindice = "Indice 1"\n' +
    '[[question]]\nimage = "q.jpg"\nimage_reponse = "r.jpg"\nreponse = "R2"\nindice = "Indice 2"\n';
}

function pictures() {
  const example = path.join(root, 'examples/image');
  return { 'q.jpg': fs.readFileSync(path.join(example, 'carre.jpg')), 'r.jpg': fs.readFileSync(path.join(example, 'carre-reponse.jpg')) };
}

async function hintsShown(page) {
  return page.$$eval('.hint', (hints) => hints.map((hint) => !hint.hidden));
}

async function hintPage(mode) {
  const folder = scratchFolder(`hints-${mode}`);
  return openPage(browser, fileUrl(buildPage(writeQuiz(folder, pictureQuiz(mode), pictures()), folder)));
}

test('each hint mode acts as the player does', async () => {
  // 1: a right question shows its answer picture, which stays.
  let page = await hintPage(1);
  const before1 = await page.$eval('#picture-1', (img) => img.src);
  await answer(page, 1, 'r1');
  const after1 = await page.$eval('#picture-1', (img) => img.src);
  assert.notEqual(after1, before1);
  await answer(page, 1, 'faux');
  assert.equal(await page.$eval('#picture-1', (img) => img.src), after1);
  assert.deepEqual(await hintsShown(page), []);
  assertQuiet(assert, page);
  await page.close();

  // 2: the hint while the question is right.
  page = await hintPage(2);
  await answer(page, 2, 'r2');
  assert.deepEqual(await hintsShown(page), [false, true]);
  assert.equal(await page.$eval('#hint-2', (hint) => hint.textContent), 'Indice 2');
  await answer(page, 2, 'r');
  assert.deepEqual(await hintsShown(page), [false, false]);
  assertQuiet(assert, page);
  await page.close();

  // 3: the hint, and a dialog in place of the message box, again on Enter.
  page = await hintPage(3);
  await answer(page, 1, 'r1');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  assert.deepEqual(await openDialog(page), { title: 'Indice de la question 1', text: 'Indice 1' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hint-dialog-ok');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.id === 'box-1');
  assert.deepEqual(await hintsShown(page), [true, false]);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('hint-dialog').open);
  assertQuiet(assert, page);
  await page.close();

  // 4: every hint once the whole quiz is right; a wrong answer hides its own only.
  page = await hintPage(4);
  await answer(page, 1, 'r1');
  assert.deepEqual(await hintsShown(page), [false, false]);
  await answer(page, 2, 'r2');
  assert.deepEqual(await hintsShown(page), [true, true]);
  await answer(page, 1, 'r');
  assert.deepEqual(await hintsShown(page), [false, true]);
  await answer(page, 1, 'r1');
  assert.deepEqual(await hintsShown(page), [true, true]);
  assertQuiet(assert, page);
  await page.close();
});

test('F1 tries the typed text in every box that is not right yet', async () => {
  const folder = scratchFolder('fill');
  const page = await openPage(browser, fileUrl(buildPage(writeQuiz(folder, pictureQuiz(0), pictures()), folder)));
  await answer(page, 2, 'r2');
  await answer(page, 1, 'r2', null);
  await page.keyboard.press('F1');
  assert.deepEqual(await page.$$eval('.box', (boxes) => boxes.map((b) => b.value)), ['r2', 'r2']);
  assert.deepEqual([(await verdict(page, 1)).word, (await verdict(page, 2)).word], ['Quasiment', 'BRAVO']);
  // A box whose label says BRAVO is neither filled nor judged again, whatever it holds now.
  await page.$eval('#box-2', (box) => { box.value = 'r'; });
  await page.focus('#box-1');
  await page.keyboard.press('F1');
  assert.deepEqual(await page.$$eval('.box', (boxes) => boxes.map((b) => b.value)), ['r2', 'r']);
  assert.equal((await verdict(page, 2)).word, 'BRAVO');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box-1');
  assertQuiet(assert, page);
  await page.close();
});

test('a text quiz in hint mode 3 shows the message after Tab, then gives the focus to the next box', async () => {
  const folder = scratchFolder('text-hint');
  const page = await openPage(browser, fileUrl(buildPage(path.join(root, 'examples/texte/quiz.toml'), folder)));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box-1', 'the first box has the focus');
  await page.keyboard.type('Paris');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  assert.equal((await openDialog(page)).text, 'La tour Eiffel y a été construite en 1889.');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.id === 'box-2');
  // Closing the message and going at once to another box: the focus stays there.
  await page.keyboard.type('Rome');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  await page.evaluate(() => {
    document.getElementById('hint-dialog-ok').click();
    document.getElementById('box-4').focus();
  });
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box-4');
  await page.focus('#box-2');
  // Leaving the right box again, unchanged, does not bring the message back.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await page.keyboard.press('Tab');
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await openDialog(page), null);
  assert.deepEqual(await verdict(page, 1), { word: 'BRAVO', shade: 'right' });
  assertQuiet(assert, page);
  await page.close();
});

test('answers come back after a reload, and as the player\'s answers file, in both directions', async () => {
  const folder = scratchFolder('answers');
  const file = buildPage(path.join(root, 'examples/texte/quiz.toml'), folder, 'capitales.html');
  let page = await openPage(browser, fileUrl(file));
  const typed = ['paris', '', 'Madri', 'Bruxelles €'];
  for (const [i, text] of typed.entries()) {
    await answer(page, i + 1, text, 'Enter');
    await closeDialogIfOpen(page);
  }
  const shown = async (p) => Promise.all([1, 2, 3, 4, 5].map((s) => verdict(p, s)));
  const verdicts = await shown(page);
  const scoreBefore = await header(page);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.deepEqual(await page.$$eval('.box', (boxes) => boxes.map((b) => b.value)), [...typed, '']);
  assert.deepEqual(await shown(page), verdicts);
  assert.deepEqual(await header(page), scoreBefore);
  assert.equal(await openDialog(page), null, 'restored answers bring no message');
  await page.focus('#box-2');
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await openDialog(page), null, 'nor does leaving a restored right box');

  // The file the player would write for these answers, byte for byte.
  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(downloads);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
  await page.click('#save-answers');
  const saved = path.join(downloads, 'capitales.txt');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await new Promise((resolve) => setTimeout(resolve, 50));
  const lines = path.join(folder, 'lines');
  fs.writeFileSync(lines, Buffer.from([...typed, ''].map((t) => t.replace('€', '\x80')).join('\r\n'), 'latin1'));
  execFileSync(parityDump, ['answers', lines, '5', path.join(folder, 'player.txt')]);
  assert.deepEqual(fs.readFileSync(saved), fs.readFileSync(path.join(folder, 'player.txt')));
  assertQuiet(assert, page);
  await page.close();

  // Another browser (here: a new profile) takes the file back.
  const other = await launch();
  page = await openPage(other, fileUrl(file));
  assert.deepEqual(await page.$$eval('.box', (boxes) => boxes.map((b) => b.value)), ['', '', '', '', '']);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#resume-answers')]);
  await chooser.accept([saved]);
  await page.waitForFunction(() => document.getElementById('box-1').value === 'paris');
  assert.deepEqual(await page.$$eval('.box', (boxes) => boxes.map((b) => b.value)), [...typed, '']);
  assert.deepEqual(await shown(page), verdicts);
  assertQuiet(assert, page);
  await other.close();
});

test('a sound plays from the Écouter button, and stops', async () => {
  const folder = scratchFolder('sound');
  const page = await openPage(browser, fileUrl(buildPage(path.join(root, 'examples/son/quiz.toml'), folder)));
  await page.click('.cell:nth-child(2) .play');
  await page.waitForFunction(() => {
    const audio = document.querySelector('audio');
    return audio && !audio.paused && audio.currentTime > 0.1;
  });
  await page.click('.cell:nth-child(2) .stop');
  assert.ok(await page.$eval('audio', (audio) => audio.paused && audio.currentTime === 0));
  assertQuiet(assert, page);
  await page.close();
});

test('a quiz\'s texts are shown as text, whatever they hold', async () => {
  const folder = scratchFolder('hostile');
  const hostile = '<img src=x onerror=alert(1)>';
  const toml = `genre = "texte"\ntitre = "${hostile}"\nauteur = "</script><b>x</b>"\nindices = 3\ncodes = ["<!--zelto:data-->"]\n` +
    `[[question]]\ntexte = "${hostile}"\nreponse = "A"\nindice = "<script>alert(2)</script>"\n`;
  const page = await openPage(browser, fileUrl(buildPage(writeQuiz(folder, toml), folder)));
  let alerted = false;
  page.on('dialog', async (dialog) => { alerted = true; await dialog.dismiss(); });
  assert.equal(await page.$eval('#title', (e) => e.textContent), hostile);
  assert.equal(await page.title(), hostile);
  assert.equal(await page.$eval('#question-1', (e) => e.textContent), hostile);
  assert.equal(await page.$eval('#author', (e) => e.textContent), '</script><b>x</b>');
  await answer(page, 1, 'a');
  await page.waitForFunction(() => document.getElementById('hint-dialog').open);
  assert.equal((await openDialog(page)).text, '<script>alert(2)</script>');
  assert.equal(await page.$eval('#code', (e) => e.value), '<!--zelto:data-->');
  assert.equal(await page.$$eval('img, b', (found) => found.length), 0);
  assert.equal(alerted, false);
  // Even a script that found its way into the page would not run: only the page's own does.
  await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.injected = true';
    document.body.append(script);
  });
  assert.equal(await page.evaluate(() => window.injected), undefined);
  page.errors = page.errors.filter((error) => !error.includes('Content Security Policy'));
  assertQuiet(assert, page);
  await page.close();
});
