// Start-up: the quiz's data, the judge, the page; then the answers of last
// time (from the learning platform when there is one, else from this
// browser), judged again; then every judgement is kept.

function answersFileBytes(text) {
  return new Blob([byteStringBytes(text)], { type: 'text/plain' });
}

function offerDownload(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = element('a', { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function readFileBytes(file) {
  return file.arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return text;
  });
}

function showFailure(text) {
  const starting = document.getElementById('starting');
  if (starting) starting.textContent = text;
}

async function start() {
  const quiz = JSON.parse(document.getElementById('zelto-quiz').textContent);
  let judge;
  try {
    judge = await loadJudge(base64Bytes(document.getElementById('zelto-judge').textContent));
  } catch (error) {
    showFailure('Ce navigateur ne peut pas faire fonctionner le quiz : ouvrez la page avec un navigateur récent ' +
                '(Chrome, Firefox, Edge ou Safari).');
    return;
  }

  const platform = quiz.learningPlatform ? startPlatform(findPlatformApi(window), quiz.passMark) : null;
  let player = null;
  const keep = () => {
    const answers = player.answers();
    storeAnswers(quiz.identity, answersFileText(answers));
    if (platform) platform.report(player.score(), player.questionCount, answers);
  };
  player = createPlayer(quiz, judge, keep);

  const count = player.boxCount;
  const fromPlatform = platform ? answersFromSuspendData(platform.suspendData(), count) : null;
  const stored = storedAnswers(quiz.identity);
  if (fromPlatform) player.restore(fromPlatform);
  else if (stored !== null) player.restore(readAnswersFile(stored, count));
  if (platform) platform.report(player.score(), player.questionCount, player.answers());

  document.getElementById('save-answers').addEventListener('click', () => {
    offerDownload(answersFileBytes(answersFileText(player.answers())), `${quiz.answersName}.txt`);
  });
  const chooser = document.getElementById('answers-file');
  document.getElementById('resume-answers').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    player.restore(readAnswersFile(await readFileBytes(file.slice(0, 1 << 20)), count));
    keep();
    player.announce(`Réponses reprises de ${file.name}`);
  });

  // What is typed but not yet judged is kept too, as the player keeps it at closing.
  const leave = () => {
    keep();
    if (platform) platform.finish();
  };
  window.addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });

  const first = player.firstBox();
  if (first) first.focus();
  // When the first box took the focus, for whoever watches the page start.
  document.documentElement.dataset.ready = performance.now().toFixed(1);
}

start();
