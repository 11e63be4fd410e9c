/*
 * Builds a screen's standard menu bar and holds the shared handlers its items run. Each chained
 * MenuBar call adds one menu to the form and creates its items through add, which stores each item
 * in the screen's member and attaches its click handler. The handlers keep their own copies of the
 * title and the Leaving, so they still work after the MenuBar is gone. Before Main Menu or Exit
 * Now leaves, mayLeave runs the Leaving's question and then its check, and onYes takes the place
 * of the standard leaving. Print failures go through showPrintFailure, which picks the message
 * from the kind of printout and the error code.
 */
#include "shellbase/screenskeleton.h"

#include "common/shortdate.h"
#include "data/error.h"
#include "platform/controls.h"
#include "platform/dtpicker.h"
#include "platform/form.h"
#include "platform/services.h"
#include "shellbase/frmabout.h"
#include "shellbase/module1.h"

#include <QMenu>

namespace qm {

namespace {
const QString QuittingTitle = QStringLiteral("Quitting QUILLMARK");

bool mayLeave(const Leaving &leaving, const QString &title)
{
    // A question whose answer is not Yes stops here, so the screen's check never runs after a
    // refusal.
    if (!leaving.question.isEmpty() && MsgBox(leaving.question, leaving.buttons, title) != vbYes)
        return false;
    // Without a check, leaving is allowed; with one, its result decides.
    return !leaving.mayLeave || leaving.mayLeave();
}
} // namespace

Leaving Leaving::ask(const QString &question, int buttons)
{
    Leaving leaving;
    leaving.question = question;
    leaving.buttons = buttons;
    return leaving;
}

Leaving Leaving::check(std::function<bool()> mayLeave)
{
    Leaving leaving;
    leaving.mayLeave = std::move(mayLeave);
    return leaving;
}

Leaving Leaving::then(std::function<void()> action) const
{
    // Copying keeps the question, buttons and check, so then() can follow ask() or check().
    Leaving leaving = *this;
    leaving.onYes = std::move(action);
    return leaving;
}

OwnItem::OwnItem(QString text, MenuItem **slot, std::function<void()> action, bool isEnabled)
    : caption(std::move(text))
    , member(slot)
    , onClick(std::move(action))
    , enabled(isEnabled)
{
}

MenuBar::MenuBar(Form &screen, QString title)
    : m_screen(screen)
    , m_title(std::move(title))
{
}

MenuItem *MenuBar::add(QMenu *menu, const QString &caption, MenuItem **member, std::function<void()> onClick)
{
    MenuItem *item = m_screen.addMenuItem(menu, caption);
    item->onClick = std::move(onClick);
    *member = item;
    return item;
}

MenuBar &MenuBar::mainMenu(MenuItem **mm, const Leaving &leaving)
{
    QMenu *menu = m_screen.addMenu(QStringLiteral("&Menu..."));
    // The screen is captured by pointer, and the title and leaving by value, because the MenuBar
    // is usually a temporary that ends with the chained statement.
    add(menu, QStringLiteral("&Main Menu"), mm, [screen = &m_screen, title = m_title, leaving] {
        if (!mayLeave(leaving, title))
            return;
        if (leaving.onYes)
            leaving.onYes();
        else
            goToMainMenu(*screen);
    });
    return *this;
}

MenuBar &MenuBar::menu(const QString &caption, const std::vector<OwnItem> &items, bool enabled, QMenu **kept)
{
    QMenu *menu = m_screen.addMenu(caption);
    for (const OwnItem &item : items)
        add(menu, item.caption, item.member, item.onClick)->setEnabled(item.enabled);
    // Disabling the menu's action greys the whole menu, while each item keeps its own enabled
    // flag.
    menu->menuAction()->setEnabled(enabled);
    if (kept)
        *kept = menu;
    return *this;
}

MenuBar &MenuBar::barItem(const OwnItem &item)
{
    add(nullptr, item.caption, item.member, item.onClick)->setEnabled(item.enabled);
    return *this;
}

MenuBar &MenuBar::print(MenuItem **mps)
{
    QMenu *menu = m_screen.addMenu(QStringLiteral("&Print..."));
    add(menu, QStringLiteral("&Screen"), mps, [screen = &m_screen, title = m_title] { printScreen(*screen, title); });
    return *this;
}

MenuBar &MenuBar::help(MenuItem **ht, MenuItem **about)
{
    QMenu *menu = m_screen.addMenu(QStringLiteral("&Help..."));
    add(menu, QStringLiteral("&Help Topics"), ht, [] { showHelpTopics(); });
    add(menu, QStringLiteral("&About"), about, [] { Forms::get<frmAbout>().Show(); });
    return *this;
}

MenuBar &MenuBar::quit(MenuItem **en, const Leaving &leaving, const QString &caption)
{
    QMenu *menu = m_screen.addMenu(caption);
    add(menu, QStringLiteral("&Exit Now"), en, [leaving] {
        if (!mayLeave(leaving, QuittingTitle))
            return;
        if (leaving.onYes)
            leaving.onYes();
        else
            QuitApp();
    });
    return *this;
}

void goToMainMenu(Form &screen)
{
    qm::mainMenu().Show();
    Forms::Unload(screen);
}

void printScreen(Form &screen, const QString &title)
{
    try {
        services().printWindow(screen);
    } catch (const Error &e) {
        showPrintFailure(e, Printout::ScreenImage, title);
    }
}

void showPrintFailure(const Error &error, Printout printout, const QString &title)
{
    // A cancelled print dialog printed nothing, so no message is shown.
    if (error.Number() == ErrorCode::PrintCancelled)
        return;
    // For example, a Report that fails with PrinterError shows "Printer Error", and a Report that
    // fails with any other code shows "Report Error: " plus the description. A ScreenImage failure
    // always shows "Printer Error".
    const bool printer = printout == Printout::ScreenImage || error.Number() == ErrorCode::PrinterError;
    MsgBox(printer ? QStringLiteral("Printer Error") : QStringLiteral("Report Error: ") + error.Description(),
           vbExclamation, title);
}

void showHelpTopics()
{
    // There is no viewer for the old help file on this system as a rule; say so plainly.
    if (!services().startProgram(QStringLiteral("winhelp qmhlp.hlp")))
        MsgBox(QStringLiteral("Help is not available."), vbExclamation);
}

void writePickedDay(DTPicker &picker, TextBox &box, PickedDay when)
{
    // The picker and box are captured by reference, so both must outlive the picker's handlers.
    const auto write = [&picker, &box] { box.setText(formatShortDate(picker.Value())); };
    picker.onCloseUp = write;
    // Close-up is always hooked, so a day picked from the calendar is written even when it equals
    // the day already shown.
    if (when == PickedDay::OnChangeAndCloseUp)
        picker.onChange = write;
}

void showDetails(bool shown, std::initializer_list<Control *> details, Control &showLink, Control &hideLink)
{
    // Every pointer in `details` must be non-null.
    for (Control *panel : details)
        panel->setVisible(shown);
    showLink.setVisible(!shown);
    hideLink.setVisible(shown);
}

} // namespace qm
