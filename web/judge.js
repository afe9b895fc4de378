// The player's own verdict rules, compiled from its C++ to WebAssembly: the
// only judge. This file only moves byte strings in and numbers out.

const MaxAcceptedAnswers = 8;
const TextBufferSize = 260;

async function loadJudge(moduleBytes) {
  const { instance } = await WebAssembly.instantiate(moduleBytes, {});
  const core = instance.exports;
  core._initialize();
  // The memory may grow while judging: take a fresh view every time.
  const memory = () => new Uint8Array(core.memory.buffer);

  function put(address, bytes) {
    const view = memory();
    const length = Math.min(bytes.length, TextBufferSize - 1);
    for (let i = 0; i < length; i++) view[address + i] = bytes.charCodeAt(i) & 0xFF;
    view[address + length] = 0;
  }

  function load(accepted, typed) {
    const count = Math.min(accepted.length, MaxAcceptedAnswers);
    for (let i = 0; i < count; i++) put(core.acceptedAnswer(i), accepted[i]);
    put(core.typedText(), typed);
    return count;
  }

  function wordOf(verdict) {
    const view = memory();
    let bytes = '';
    for (let at = core.verdictWord(verdict); view[at] !== 0; at++) bytes += String.fromCharCode(view[at]);
    return fromCp1252(bytes);
  }

  const verdictCount = 10;
  const words = Array.from({ length: verdictCount }, (_, v) => wordOf(v));
  const shades = Array.from({ length: verdictCount }, (_, v) => ['plain', 'right', 'wrong', 'anagram', 'graded'][core.verdictShade(v)]);

  return {
    right: core.rightVerdict(),
    // The best verdict over the accepted answers (byte strings) and which one gave it.
    best(accepted, typed, flags) {
      const result = core.judge(load(accepted, typed), flags);
      return { verdict: result >> 4, accepted: result & 15 };
    },
    // Whether the typed text equals an accepted answer: what completes a question.
    isRight(accepted, typed, flags) {
      return core.isRight(load(accepted, typed), flags) === 1;
    },
    word: (verdict) => words[verdict],
    shade: (verdict) => shades[verdict],
    // Questions whose every box is right, from one verdict per box.
    score(verdicts, questionCount, answersPerQuestion) {
      const view = memory();
      const buffer = core.verdicts();
      verdicts.forEach((verdict, i) => { view[buffer + i] = verdict; });
      return core.score(questionCount, answersPerQuestion);
    },
  };
}
