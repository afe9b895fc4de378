// A pupil's answers, one byte string per answer box in box order: as the
// player's answers file (NOM.txt) and as what a learning platform keeps.

const LineEnd = '\r\n';
const SuspendDataLimit = 4096;
const SuspendDataVersion = '1';

// The bytes the player writes: every box's text and CR LF, the last included.
function answersFileText(answers) {
  return answers.map((answer) => answer + LineEnd).join('');
}

// Reads `count` answers as the player reads its file: a line ends at its CR,
// whatever stands before the next LF is skipped, a LF alone belongs to the
// text, the end of the file ends the last line, and a missing line is empty.
// Lines are cut at 259 bytes, as a box holds no more.
function readAnswersFile(bytes, count) {
  const answers = [];
  let at = 0;
  while (answers.length < count) {
    let line = '';
    while (at < bytes.length && bytes.charCodeAt(at) !== 13) line += bytes[at++];
    if (at < bytes.length) {
      while (at < bytes.length && bytes.charCodeAt(at) !== 10) at++;
    }
    at++;
    answers.push(line.slice(0, MaxTextLength));
  }
  return answers;
}

// "1|" and the answers separated by "|", "\" and "|" escaped by a "\", the
// empty ones at the end left out. Answers that do not fit are dropped from
// the end: the first ones come back, the rest are typed again.
function suspendDataOf(answers, limit = SuspendDataLimit) {
  const parts = answers.map((answer) => fromCp1252(answer).replace(/[\\|]/g, '\\$&'));
  while (parts.length && parts[parts.length - 1] === '') parts.pop();
  let text = [SuspendDataVersion, ...parts].join('|');
  while (text.length > limit && parts.length) {
    parts.pop();
    while (parts.length && parts[parts.length - 1] === '') parts.pop();
    text = [SuspendDataVersion, ...parts].join('|');
  }
  return text;
}

// The answers kept by suspendDataOf, as byte strings; null for anything else.
function answersFromSuspendData(text, count) {
  if (typeof text !== 'string' || !text.startsWith(SuspendDataVersion + '|')) return null;
  const answers = [];
  let current = '';
  for (let i = SuspendDataVersion.length + 1; i < text.length; i++) {
    const c = text[i];
    if (c === '\\' && i + 1 < text.length) {
      current += text[++i];
    } else if (c === '|') {
      answers.push(current);
      current = '';
    } else {
      current += c;
    }
  }
  answers.push(current);
  while (answers.length < count) answers.push('');
  return answers.slice(0, count).map(toCp1252);
}
