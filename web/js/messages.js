// The lines under the picture: the message (loading, failures, links, the end) and the notice
// (what the address asked for that was not taken).
const message = document.getElementById('message');
const notice = document.getElementById('notice');

// Shows a message, with a button that runs action when buttonText is given; the button takes
// the focus.
export function showMessage(text, buttonText, action) {
  message.textContent = text;
  if (!buttonText) return;
  const button = document.createElement('button');
  button.id = 'again';
  button.textContent = buttonText;
  button.addEventListener('click', action);
  // A space between the sentence and the button, for a reader and a copy of the text.
  message.append(' ', button);
  button.focus();
}

// Shows a message followed by an element of the page (a link, a reload button).
export function showMessageWith(text, element) {
  message.textContent = text;
  message.appendChild(element);
}

export function clearMessage() {
  message.textContent = '';
}

export function addressRejected(text) {
  const line = document.createElement('div');
  line.textContent = 'Not taken: ' + text + '.';
  notice.appendChild(line);
}

export function clearNotice() {
  notice.textContent = '';
}
