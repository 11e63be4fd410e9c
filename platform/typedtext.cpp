/*
 * Removes NUL characters from text typed into a QLineEdit or QPlainTextEdit. The cleaned text is
 * written back with the widget's signals blocked, and the cursor is kept at the same place among
 * the remaining characters.
 */
#include "platform/typedtext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace qm {

namespace {
const QChar Nul(u'\0');

// Where `position` of `text` stands once its NUL characters are gone.
int positionWithoutNul(const QString &text, int position)
{
    // Example: in "a\0b" at position 3, one NUL lies before it, so the result is 2. The position
    // must not exceed the text length.
    return position - static_cast<int>(text.first(position).count(Nul));
}
} // namespace

QString typedText(const QString &text)
{
    QString typed = text;
    typed.remove(Nul);
    return typed;
}

QString takeTypedText(QLineEdit &edit)
{
    QString text = edit.text();
    if (!text.contains(Nul))
        return text;
    // Worked out from the old text before it is replaced, because the NULs it counts are gone
    // afterwards.
    const int cursor = positionWithoutNul(text, edit.cursorPosition());
    const QSignalBlocker blocker(&edit);
    edit.setText(typedText(text));
    edit.setCursorPosition(cursor);
    return edit.text();
}

QString takeTypedText(QPlainTextEdit &edit)
{
    QString text = edit.toPlainText();
    if (!text.contains(Nul))
        return text;
    QTextCursor cursor = edit.textCursor();
    const int position = positionWithoutNul(text, cursor.position());
    const QSignalBlocker blocker(&edit);
    edit.setPlainText(typedText(text));
    cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
    return edit.toPlainText();
}

} // namespace qm
