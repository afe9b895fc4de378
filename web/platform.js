// The learning platform that launched the page, through the SCORM 1.2
// runtime it offers as window.API: found by the standard search (up the
// frames, then the window that opened this one), told the score and the
// status, keeping the answers for next time, committed at most every few
// seconds and when the page goes away.

const MostFrames = 10;
const CommitEveryMs = 5000;

function apiAbove(start) {
  let frame = start;
  for (let steps = 0; frame && steps <= MostFrames; steps++) {
    try {
      if (frame.API) return frame.API;
      if (frame.parent === frame) break;
      frame = frame.parent;
    } catch (error) {
      break;  // a frame of another site
    }
  }
  return null;
}

function findPlatformApi(win) {
  const above = apiAbove(win.parent !== win ? win.parent : null);
  if (above) return above;
  try {
    return win.opener ? apiAbove(win.opener) : null;
  } catch (error) {
    return null;
  }
}

// SCORM 1.2 wants HHHH:MM:SS.SS.
function sessionTime(ms) {
  const seconds = Math.floor(ms / 1000);
  const two = (n) => String(n).padStart(2, '0');
  return String(Math.floor(seconds / 3600)).padStart(4, '0') + ':' + two(Math.floor(seconds / 60) % 60) + ':' +
    two(seconds % 60) + '.00';
}

// The status a platform is told: completed once every question is right, or
// passed and failed against the quiz's pass mark when it has one.
function lessonStatus(score, questionCount, passMark) {
  const percent = questionCount ? Math.round((100 * score) / questionCount) : 0;
  if (passMark >= 0) return percent >= passMark ? 'passed' : 'failed';
  return score === questionCount ? 'completed' : 'incomplete';
}

function startPlatform(api, passMark, now = () => Date.now()) {
  if (!api || String(api.LMSInitialize('')) !== 'true') return null;
  const started = now();
  let lastCommit = 0;
  let timer = null;
  let finished = false;

  function commit() {
    timer = null;
    lastCommit = now();
    api.LMSCommit('');
  }

  return {
    suspendData: () => String(api.LMSGetValue('cmi.suspend_data') || ''),

    report(score, questionCount, answers) {
      if (finished) return;
      const percent = questionCount ? Math.round((100 * score) / questionCount) : 0;
      api.LMSSetValue('cmi.core.score.min', '0');
      api.LMSSetValue('cmi.core.score.max', '100');
      api.LMSSetValue('cmi.core.score.raw', String(percent));
      api.LMSSetValue('cmi.core.lesson_status', lessonStatus(score, questionCount, passMark));
      api.LMSSetValue('cmi.suspend_data', suspendDataOf(answers));
      const wait = lastCommit + CommitEveryMs - now();
      if (wait <= 0) commit();
      else if (!timer) timer = setTimeout(commit, wait);
    },

    // Once, when the page goes away: what is pending is committed, the
    // answers stay for the next visit, and the session ends.
    finish() {
      if (finished) return;
      finished = true;
      if (timer) clearTimeout(timer);
      api.LMSSetValue('cmi.core.exit', 'suspend');
      api.LMSSetValue('cmi.core.session_time', sessionTime(now() - started));
      api.LMSCommit('');
      api.LMSFinish('');
    },
  };
}
