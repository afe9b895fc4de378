// The quiz on the page, as the Windows player shows and judges it: the
// header with the score and the reward code, one row or cell per question,
// each box judged when it is left or Enter is pressed, the quiz's hint mode,
// and the answers kept after every judgement.

const KindText = 0;
const KindPicture = 1;
const KindSound = 2;
const KindVideo = 3;
const HintAnswerPicture = 1;
const HintShowLabel = 2;
const HintShowMessage = 3;
const HintAllAtEnd = 4;
const NoCodeText = '      ';  // six blanks, as the player blanks its code display
const PictureBox = 260;

function element(tag, attributes = {}, text) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

function byteStringBytes(bytes) {
  const array = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; i++) array[i] = bytes.charCodeAt(i) & 0xFF;
  return array;
}

// Media are carried as base64 and turned into files only when first shown or played.
function mediaFiles() {
  const urls = new Map();
  return (elementId, type) => {
    if (!urls.has(elementId)) {
      const carrier = document.getElementById(elementId);
      const bytes = carrier ? base64Bytes(carrier.textContent) : new Uint8Array();
      urls.set(elementId, URL.createObjectURL(new Blob([bytes], { type: type || 'image/jpeg' })));
    }
    return urls.get(elementId);
  };
}

// The one dialog of hint mode 3, in place of the player's message box.
function hintDialog() {
  const dialog = document.getElementById('hint-dialog');
  const ok = document.getElementById('hint-dialog-ok');
  let returnTo = null;
  ok.addEventListener('click', () => dialog.close());
  // The close event comes a moment later: by then the pupil may have gone to
  // another box, which keeps the focus.
  dialog.addEventListener('close', () => {
    const active = document.activeElement;
    const unclaimed = !active || active === document.body || dialog.contains(active);
    if (returnTo && returnTo.isConnected && unclaimed) returnTo.focus();
    returnTo = null;
  });
  // Opened once the focus has settled, so that closing it gives the focus back
  // where the pupil was going (the next box after Tab, the same box after Enter).
  return {
    show(title, text) {
      setTimeout(() => {
        if (dialog.open) return;
        document.getElementById('hint-dialog-title').textContent = title;
        document.getElementById('hint-dialog-text').textContent = text;
        returnTo = document.activeElement;
        dialog.showModal();
        ok.focus();
      });
    },
  };
}

function showHeader(quiz) {
  document.getElementById('title').textContent = quiz.title;
  document.getElementById('subtitle').textContent = quiz.subtitle;
  document.getElementById('author').textContent = quiz.author;
  const link = document.getElementById('link');
  if (quiz.link) {
    link.href = quiz.link;
    link.textContent = quiz.link;
    link.hidden = false;
  }
}

function createPlayer(quiz, judge, onChange) {
  const perQuestion = quiz.answersPerQuestion === 2 ? 2 : 1;
  const grid = quiz.kind !== KindText;
  const hintLabels = grid && quiz.hintMode > HintAnswerPicture;
  const mediaUrl = mediaFiles();
  const dialog = hintDialog();
  const announcer = document.getElementById('announcer');
  const questions = [];
  const boxes = [];
  let quizSolved = false;
  let playing = null;

  function boxName(number, box) {
    if (perQuestion === 1) return `Question ${number}`;
    const caption = quiz.captions[box - 1];
    return `Question ${number}, ${caption.trim() ? caption : `réponse ${box}`}`;
  }

  function questionComplete(question) {
    return question.boxes.every((box) => judge.isRight(box.accepted, toCp1252(box.input.value), quiz.matchFlags));
  }

  function showAnswerPicture(question) {
    const picture = quiz.questions[question.number - 1].answerPicture;
    if (!picture || !question.picture) return;
    question.picture.src = mediaUrl(picture.element);
    question.picture.width = picture.size[0];
    question.picture.height = picture.size[1];
    question.picture.alt = `Image réponse de la question ${question.number}`;
  }

  function revealHint(question, box, typed, how) {
    switch (quiz.hintMode) {
      case HintAnswerPicture:
        showAnswerPicture(question);
        break;
      case HintShowLabel:
        if (question.hint) question.hint.hidden = false;
        break;
      case HintShowMessage:
        if (question.hint) question.hint.hidden = false;
        // Shown for an answer the pupil gives, once for each text left in the box.
        if (how === 'restore' || (how !== 'enter' && box.messageShownFor === typed)) break;
        box.messageShownFor = typed;
        dialog.show(`Indice de la question ${question.number}`, quiz.questions[question.number - 1].hint);
        break;
      default:
        break;
    }
  }

  function revealAllHintsWhenSolved() {
    if (!boxes.every((box) => box.verdict === judge.right)) return;
    quizSolved = true;
    for (const question of questions) if (question.hint) question.hint.hidden = false;
  }

  function score() {
    return judge.score(boxes.map((box) => box.verdict), questions.length, perQuestion);
  }

  function showScore() {
    const right = score();
    document.getElementById('score').textContent = ` ${right} / ${questions.length}`;
    document.getElementById('code').value = right > 0 ? quiz.codes[right - 1] : NoCodeText;
  }

  function judgeBox(box, how) {
    const question = questions[box.question - 1];
    const typed = toCp1252(box.input.value);
    const verdict = judge.best(box.accepted, typed, quiz.matchFlags).verdict;
    const right = verdict === judge.right;
    if (right && quiz.hintMode && questionComplete(question)) revealHint(question, box, typed, how);
    if (!right) {
      if (question.hint) question.hint.hidden = true;
      quizSolved = false;
    }
    box.verdict = verdict;
    box.label.textContent = judge.word(verdict);
    box.label.dataset.shade = judge.shade(verdict);
    if (quiz.hintMode === HintAllAtEnd && !quizSolved) revealAllHintsWhenSolved();
    showScore();
    if (how === 'restore') return;
    announcer.textContent = `${box.name} : ${judge.word(verdict)}`;
    onChange();
  }

  // F1: the text of this box tried in every box that is not right yet.
  function fillUnsolvedBoxes(from) {
    const text = from.input.value;
    for (const box of boxes) {
      if (box.verdict === judge.right) continue;
      box.input.value = text;
      judgeBox(box, 'fill');
    }
  }

  function answerBox(question, number, boxIndex) {
    const slot = (number - 1) * perQuestion + boxIndex;
    const box = {
      slot,
      question: number,
      name: boxName(number, boxIndex),
      accepted: quiz.questions[number - 1].accepted[boxIndex - 1],
      verdict: 0,
      messageShownFor: null,
    };
    const row = element('div', { class: 'answer' });
    if (perQuestion === 2) row.append(element('span', { class: 'caption', 'aria-hidden': 'true' }, quiz.captions[boxIndex - 1]));
    box.label = element('span', { class: 'verdict', id: `verdict-${slot}`, 'data-shade': 'plain' }, '?');
    const described = quiz.kind === KindText ? `question-${number} verdict-${slot}` : `verdict-${slot}`;
    box.input = element('input', {
      type: 'text', id: `box-${slot}`, class: 'box', 'aria-label': box.name, 'aria-describedby': described,
      autocomplete: 'off', autocapitalize: 'off', autocorrect: 'off', spellcheck: 'false', enterkeyhint: 'done',
    });
    box.input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        judgeBox(box, 'enter');
      } else if (event.key === 'F1') {
        event.preventDefault();
        fillUnsolvedBoxes(box);
      }
    });
    box.input.addEventListener('blur', () => judgeBox(box, 'leave'));
    row.append(box.input, box.label);
    boxes.push(box);
    question.boxes.push(box);
    return row;
  }

  function stopPlaying() {
    if (!playing) return;
    playing.pause();
    playing.currentTime = 0;
  }

  // play() is called inside the click itself: phones allow sound only so.
  function play(question, data) {
    stopPlaying();
    if (!question.clip) {
      const video = quiz.kind === KindVideo;
      question.clip = element(video ? 'video' : 'audio', { preload: 'none' });
      if (video) {
        question.clip.setAttribute('playsinline', '');
        question.clip.setAttribute('aria-label', `Vidéo de la question ${question.number}`);
      }
      question.screen.append(question.clip);
      question.clip.src = mediaUrl(data.media, data.mediaType);
    }
    playing = question.clip;
    playing.currentTime = 0;
    const started = playing.play();
    if (started && started.catch) started.catch(() => {});
  }

  function clipButtons(question, data) {
    const buttons = element('div', { class: 'clip-buttons' });
    const verb = quiz.kind === KindVideo ? 'Regarder' : 'Écouter';
    const playButton = element('button', { type: 'button', class: 'play', 'aria-label': `${verb} la question ${question.number}` }, verb);
    const stopButton = element('button', { type: 'button', class: 'stop', 'aria-label': `Arrêter la question ${question.number}` }, 'Arrêter');
    playButton.disabled = !data.media;
    playButton.addEventListener('click', () => play(question, data));
    stopButton.addEventListener('click', stopPlaying);
    buttons.append(playButton, stopButton);
    return buttons;
  }

  function pictureOf(question, data) {
    const frame = element('div', { class: 'picture' });
    if (data.media) {
      const label = quiz.questions[question.number - 1].label;
      question.picture = element('img', {
        id: `picture-${question.number}`, alt: label.trim() ? label : `Image de la question ${question.number}`,
        width: String(data.pictureSize[0]), height: String(data.pictureSize[1]), decoding: 'async',
      });
      question.picture.src = mediaUrl(data.media);
      frame.append(question.picture);
    }
    return frame;
  }

  function textRow(question, data) {
    const row = element('div', { class: 'row' });
    row.append(
      element('span', { class: 'number', 'aria-hidden': 'true' }, `${question.number}.`),
      element('span', { class: 'question', id: `question-${question.number}` }, data.label),
      answerBox(question, question.number, 1));
    return row;
  }

  function gridCell(question, data) {
    const cell = element('div', { class: 'cell' });
    if (quiz.kind === KindPicture) cell.append(pictureOf(question, data));
    // Where the clip plays: the 210 pixels above a video's boxes, nothing to see for a sound.
    if (quiz.kind === KindVideo || quiz.kind === KindSound) {
      question.screen = element('div', { class: quiz.kind === KindVideo ? 'screen' : 'sound' });
      cell.append(question.screen);
    }
    const answers = element('div', { class: 'answers' });
    answers.append(element('span', { class: 'number', 'aria-hidden': 'true' }, `${question.number}.`));
    if (quiz.kind === KindSound || quiz.kind === KindVideo) answers.append(clipButtons(question, data));
    const column = element('div', { class: 'boxes' });
    for (let box = 1; box <= perQuestion; box++) column.append(answerBox(question, question.number, box));
    answers.append(column);
    cell.append(answers);
    if (hintLabels) {
      question.hint = element('p', { class: 'hint', id: `hint-${question.number}` }, data.hint);
      question.hint.hidden = true;
      cell.append(question.hint);
    }
    return cell;
  }

  function build() {
    showHeader(quiz);
    const main = document.getElementById('questions');
    main.replaceChildren();
    main.className = `questions kind-${quiz.kind}${perQuestion === 2 ? ' two-answers' : ''}`;
    quiz.questions.forEach((data, i) => {
      const question = { number: i + 1, boxes: [], hint: null, picture: null, clip: null, screen: null };
      questions.push(question);
      main.append(grid ? gridCell(question, data) : textRow(question, data));
    });
    showScore();
  }

  build();

  return {
    boxCount: boxes.length,
    score,
    questionCount: questions.length,
    firstBox: () => (boxes.length ? boxes[0].input : null),
    answers: () => boxes.map((box) => toCp1252(box.input.value)),
    // Every box takes its answer and is judged again, in box order, as the
    // player does with its answers file at start.
    // An answer given back brings no message when its box is left unchanged.
    restore(answers) {
      boxes.forEach((box, i) => {
        box.input.value = fromCp1252(answers[i] || '');
        box.messageShownFor = toCp1252(box.input.value);
      });
      boxes.forEach((box) => judgeBox(box, 'restore'));
    },
    announce(text) {
      announcer.textContent = text;
    },
  };
}
