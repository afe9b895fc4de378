// Answers kept in the browser, under the quiz's identity: two copies of one
// quiz share them, two different quizzes never do. A browser that refuses
// storage (private mode, a locked-down profile) simply keeps nothing.

const StoragePrefix = 'zelto:';

function storedAnswers(identity) {
  try {
    return window.localStorage.getItem(StoragePrefix + identity);
  } catch (error) {
    return null;
  }
}

function storeAnswers(identity, answersText) {
  try {
    window.localStorage.setItem(StoragePrefix + identity, answersText);
    return true;
  } catch (error) {
    return false;
  }
}
