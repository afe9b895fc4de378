// The page's own logic against the native build: the judge compiled to
// WebAssembly gives the native verdicts over a fixed corpus, the page's text
// table gives the builder's bytes for every Unicode scalar value, and the
// answers are read and kept as the player's file has them.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { judgeModule, parityDump } from './paths.mjs';
import { loadPageScripts } from './scripts.mjs';

const page = loadPageScripts(['text.js', 'judge.js', 'answers.js', 'platform.js']);

function nativeDump(kind) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zelto-parity-')), kind);
  execFileSync(parityDump, [kind, file]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(path.dirname(file), { recursive: true });
  return bytes;
}

const latin1 = (bytes) => String.fromCharCode(...bytes);
// Arrays made inside the scripts' own context, as plain arrays of this one.
const plain = (value) => JSON.parse(JSON.stringify(value));

test('the page turns every Unicode scalar value into the byte the builder stores', () => {
  const native = nativeDump('text');
  let index = 0;
  const differences = [];
  for (let cp = 0; cp <= 0x10FFFF; cp++) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const byte = page.toCp1252(String.fromCodePoint(cp)).charCodeAt(0);
    if (byte !== native[index] && differences.length < 10) differences.push([cp.toString(16), byte, native[index]]);
    index++;
  }
  assert.equal(index, 1112064);
  assert.equal(index, native.length);
  assert.deepEqual(differences, []);
});

test('typed text is cut at the 259 bytes a box holds, and shown back as typed', () => {
  assert.equal(page.toCp1252('é'.repeat(300)), '\xE9'.repeat(259));
  assert.equal(page.toCp1252('🙂€œ\u0081'), '?\x80\x9C?');
  assert.equal(page.fromCp1252('\x80\x9C\x81\xE9'), '€œ\u0081é');
});

test('the compiled judge gives the native verdicts over the whole corpus', async () => {
  const judge = await page.loadJudge(fs.readFileSync(judgeModule));
  const corpus = nativeDump('verdicts');
  let at = 0;
  const text = () => {
    const length = corpus[at] | (corpus[at + 1] << 8);
    at += 2 + length;
    return latin1(corpus.subarray(at - length, at));
  };
  let cases = 0;
  const differences = [];
  const seen = new Set();
  while (at < corpus.length) {
    const flags = corpus[at];
    const count = corpus[at + 1];
    at += 2;
    const accepted = Array.from({ length: count }, text);
    const typed = text();
    const expected = { verdict: corpus[at], accepted: corpus[at + 1], right: corpus[at + 2] === 1 };
    at += 3;
    const best = judge.best(accepted, typed, flags);
    const got = { verdict: best.verdict, accepted: best.accepted, right: judge.isRight(accepted, typed, flags) };
    seen.add(got.verdict);
    cases++;
    if (JSON.stringify(got) !== JSON.stringify(expected) && differences.length < 10)
      differences.push({ flags, accepted, typed, expected, got });
  }
  assert.deepEqual(differences, []);
  assert.ok(cases > 490000, `${cases} cases`);
  assert.equal(seen.size, 10, 'every verdict comes up');
  assert.deepEqual([0, 1, 9].map(judge.word), ['?', judge.word(judge.right), 'FAUX']);
});

test('the score counts questions whose every box is right', async () => {
  const judge = await page.loadJudge(fs.readFileSync(judgeModule));
  const R = judge.right;
  assert.equal(judge.score([R, R, R, 4, 0, R], 3, 2), 1);
  assert.equal(judge.score([R, R, R], 3, 1), 3);
  assert.equal(judge.score([], 0, 1), 0);
});

test('answers files are read as the player reads them', () => {
  const table = [
    ['PARIS\r\n\r\nLONDRES\r\n', 3, ['PARIS', '', 'LONDRES']],
    ['a\nb\nc', 2, ['a\nb\nc', '']],           // a LF alone belongs to the line
    ['one\r\ntwo', 3, ['one', 'two', '']],       // the end of the file ends the last line
    ['x\rjunk\ny\r\n', 2, ['x', 'y']],           // what stands between CR and LF is skipped
    ['', 2, ['', '']],
    ['a\r\nb\r\nc\r\n', 2, ['a', 'b']],           // lines past the boxes are ignored
    ['\xE9'.repeat(300) + '\r\n', 1, ['\xE9'.repeat(259)]],
  ];
  for (const [file, count, answers] of table) assert.deepEqual(plain(page.readAnswersFile(file, count)), answers, JSON.stringify(file));
  assert.equal(page.answersFileText(['PARIS', '', 'LONDRES']), 'PARIS\r\n\r\nLONDRES\r\n');
});

test('the page reads and writes answers files byte for byte as the player does', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelto-answers-'));
  let seed = 7;
  const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const pieces = ['a', 'B', '\r', '\n', '\r\n', '\xE9', ' ', '\x80', 'x'.repeat(150)];
  for (let i = 0; i < 40; i++) {
    let file = '';
    for (let k = random(12); k > 0; k--) file += pieces[random(pieces.length)];
    const count = 1 + random(5);
    fs.writeFileSync(path.join(folder, 'in'), Buffer.from(file, 'latin1'));
    execFileSync(parityDump, ['answers', path.join(folder, 'in'), String(count), path.join(folder, 'out')]);
    const native = fs.readFileSync(path.join(folder, 'out')).toString('latin1');
    assert.equal(page.answersFileText(page.readAnswersFile(file, count)), native, JSON.stringify(file));
  }
  fs.rmSync(folder, { recursive: true });
});

test('a learning platform keeps the answers in 4,096 characters, the first ones when all do not fit', () => {
  const answers = ['PARIS', '', 'A|B\\C', '\x80uro', '', ''];
  const kept = page.suspendDataOf(answers);
  assert.equal(kept, '1|PARIS||A\\|B\\\\C|€uro');
  assert.deepEqual(plain(page.answersFromSuspendData(kept, 6)), answers);

  const long = Array.from({ length: 40 }, (_, i) => String.fromCharCode(65 + (i % 26)).repeat(200));
  const cut = page.suspendDataOf(long);
  assert.ok(cut.length <= 4096);
  const back = plain(page.answersFromSuspendData(cut, 40));
  assert.deepEqual(back.slice(0, 20), long.slice(0, 20));
  assert.deepEqual(back.slice(20), Array(20).fill(''));
  assert.equal(page.answersFromSuspendData('something else', 2), null);
});

test('the platform is told passed or failed against a pass mark, else completed once all is right', () => {
  assert.equal(page.lessonStatus(3, 4, -1), 'incomplete');
  assert.equal(page.lessonStatus(4, 4, -1), 'completed');
  assert.equal(page.lessonStatus(3, 4, 75), 'passed');
  assert.equal(page.lessonStatus(2, 3, 67), 'passed');   // 66.7 % is counted as 67
  assert.equal(page.lessonStatus(2, 3, 70), 'failed');
  assert.equal(page.sessionTime(3723500), '0001:02:03.00');
});
