/*
 * Routes every message box either to an installed sink or to a real Qt box built from the style
 * bits. MsgBox splits the style into a button set, an icon and a default button, then hands the
 * resulting record to the sink when one is set, otherwise to showRealBox. The real box is modal
 * over the active window, and its clicked button is mapped back to the style's result code.
 * RecordingMessageSink logs each record and answers from a first-in first-out queue, falling back
 * to a positive answer per button set.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace qm {

namespace {
// Not owned here; setMessageSink swaps it and hands back the one it replaced.
MessageSink *g_sink = nullptr;

struct ButtonSpec
{
    QMessageBox::ButtonRole role;
    const char *caption;
    int result;
};

// Button order here is the order on the box and the order the default button counts in.
std::vector<ButtonSpec> buttonsFor(int set)
{
    switch (set) {
    case vbOKCancel: return {{QMessageBox::AcceptRole, "OK", vbOK}, {QMessageBox::RejectRole, "Cancel", vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::RejectRole, "&Abort", vbAbort},
                {QMessageBox::AcceptRole, "&Retry", vbRetry},
                {QMessageBox::ActionRole, "&Ignore", vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::YesRole, "&Yes", vbYes},
                {QMessageBox::NoRole, "&No", vbNo},
                {QMessageBox::RejectRole, "Cancel", vbCancel}};
    case vbYesNo: return {{QMessageBox::YesRole, "&Yes", vbYes}, {QMessageBox::NoRole, "&No", vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::AcceptRole, "&Retry", vbRetry}, {QMessageBox::RejectRole, "Cancel", vbCancel}};
    default: return {{QMessageBox::AcceptRole, "OK", vbOK}};
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int showRealBox(const MessageRecord &message)
{
    QMessageBox box(iconFor(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Pairs each added button with its result code, so the clicked button can be looked up after
    // exec.
    std::vector<std::pair<QAbstractButton *, int>> results;
    int escapeResult = vbOK;
    for (const ButtonSpec &choice : buttonsFor(message.buttons)) {
        QPushButton *button = box.addButton(QString::fromLatin1(choice.caption), choice.role);
        results.emplace_back(button, choice.result);
        // The last Cancel or No in the set becomes the answer when the box is closed without a
        // click, so Yes/No/Cancel answers Cancel.
        if (choice.result == vbCancel || choice.result == vbNo)
            escapeResult = choice.result;
    }
    // Clamps the default to the last button: vbYesNo with vbDefaultButton3 gives min(3, 2) - 1 =
    // 1, the No button.
    const size_t defaultIndex = std::min(size_t(message.defaultButton), results.size()) - 1;
    box.setDefaultButton(static_cast<QPushButton *>(results[defaultIndex].first));
    box.exec();
    for (const auto &[button, result] : results)
        if (box.clickedButton() == button)
            return result;
    // Reached only when no listed button was clicked; a one-button box then answers with its only
    // button.
    return results.size() == 1 ? results.front().second : escapeResult;
}
} // namespace

QString appTitle()
{
    return QCoreApplication::applicationName();
}

void exclaim(const QString &text)
{
    MsgBox(text, vbExclamation, appTitle());
}

void Beep()
{
    QApplication::beep();
}

int MsgBox(const QString &text, int style, const QString &title)
{
    MessageRecord message;
    message.text = text;
    message.title = title.isEmpty() ? appTitle() : title;
    // Example: style 260 (vbYesNo + vbDefaultButton2) gives buttons 4, icon 0 and defaultButton 1
    // + (256 >> 8) = 2.
    message.buttons = style & 0x7;
    message.icon = style & 0x70;
    message.defaultButton = 1 + ((style & 0x300) >> 8);
    if (g_sink)
        return g_sink->show(message);
    return showRealBox(message);
}

MessageSink *setMessageSink(MessageSink *sink)
{
    MessageSink *previous = g_sink;
    g_sink = sink;
    return previous;
}

// Each box is logged before it is answered, so texts() includes boxes answered from the queue.
int RecordingMessageSink::show(const MessageRecord &message)
{
    m_log.push_back(message);
    // Queued answers are used in the order queueAnswer added them, whatever buttons the box has.
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (message.buttons) {
    case vbYesNo:
    case vbYesNoCancel: return vbYes;
    case vbRetryCancel:
    case vbAbortRetryIgnore: return vbRetry;
    default: return vbOK;
    }
}

void RecordingMessageSink::queueAnswer(int answer)
{
    m_answers.push_back(answer);
}

const std::vector<MessageRecord> &RecordingMessageSink::log() const
{
    return m_log;
}

std::vector<QString> RecordingMessageSink::texts() const
{
    std::vector<QString> result;
    for (const MessageRecord &m : m_log)
        result.push_back(m.text);
    return result;
}

// Empties both the log and any unused queued answers.
void RecordingMessageSink::clear()
{
    m_log.clear();
    m_answers.clear();
}

} // namespace qm
