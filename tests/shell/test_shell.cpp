// The splash and its ways out, the shared routines, the main menu and the About box.
#include "bas/bas.h"
#include "contacts/crcm.h"
#include "contacts/srcm.h"
#include "invoicing/inv.h"
#include "platform/datacontrol.h"
#include "platform/form.h"
#include "reports/reports2.h"
#include "shell/dialog.h"
#include "shell/frmsplash.h"
#include "shell/menu2.h"
#include "shell/startup.h"
#include "shellbase/frmabout.h"
#include "tests/support/testservices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

namespace qm::test {

namespace {
// Sends a press and then its release straight to the given widget, with no modifiers and at once,
// so a handler that acts on either half sees a whole keystroke; the event goes to that widget
// whether or not it has the focus.
void pressKey(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}
} // namespace

using SplashTest = ScreenTest;

// The greeting names the user the machine reports; a name it cannot give is left out, and a
// failed call is said.
TEST_F(SplashTest, GreetsTheUserByTheLogonName)
{
    // A logon of std::nullopt makes the service's call fail; an empty or 199-character name is
    // expected to be left out of the greeting and of UserName, while only the failed call produces
    // a message.
    const struct
    {
        std::optional<QString> logon;
        const char *greeting;
        const char *userName;
        const char *message;
    } cases[] = {
        {QStringLiteral("tester"), "Welcome tester !", "tester", nullptr},
        {QString(), "Welcome  !", "", nullptr},
        {QString(199, QLatin1Char('x')), "Welcome  !", "", nullptr},
        {std::nullopt, "", "", "Stats.Form1.UserName453Can't find DLL entry point GetUserNameA in advapi32"},
    };
    for (const auto &c : cases) {
        // Each case runs Main afresh with the logon the fake service will report.
        m_services->logon = c.logon;
        Main();
        EXPECT_EQ(Forms::get<frmSplash>().lblLicenseTo->Caption(), c.greeting);
        EXPECT_EQ(UserName, c.userName);
        // A message is expected only where the case gives one; otherwise the log must be empty.
        EXPECT_EQ(messages(), c.message ? QStringList{c.message} : QStringList());
        // Forms and messages are cleared so the next run of Main starts from nothing left by this
        // one.
        Forms::discardAll();
        m_messages.clear();
    }
    // Main is expected to move into the test folder; both sides are compared as resolved paths, so
    // a link in the temporary folder's path does not fail the check.
    EXPECT_EQ(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());
}

// Agree and any key open the menu (only Agree suppresses highlighting); Enter on Don't Agree
// presses no button of the menu's; a click on Don't Agree ends the program at once.
TEST_F(SplashTest, TheWaysOutOfTheSplash)
{
    // For each way out: whether Menu2 should be loaded, the expected SuppressHighlight, and how
    // many times quit should be called.
    const struct
    {
        const char *name;
        std::function<void(frmSplash &)> act;
        bool menu, suppressed;
        int quits;
    } cases[] = {
        {"Agree", [](frmSplash &s) { s.Command2->click(); }, true, true, 0},
        {"a key", [](frmSplash &s) { pressKey(s.Command1, Qt::Key_A, QStringLiteral("a")); }, true, false, 0},
        {"Enter on Don't Agree", [](frmSplash &s) { pressKey(s.Command3, Qt::Key_Return, QStringLiteral("\r")); }, true,
         false, 0},
        {"Don't Agree", [](frmSplash &s) { s.Command3->click(); }, false, false, 1},
    };
    for (const auto &c : cases) {
        // Both are reset before each case, so a value left by the previous case cannot make this
        // one pass.
        SuppressHighlight = false;
        m_services->quitCalls = 0;
        Main();
        c.act(Forms::get<frmSplash>());
        // Lets any posted events run, so a screen that closes or opens later in the event loop is
        // counted before the checks.
        processEvents();
        // The splash must be gone unless the case ends the program, since a quitting splash may
        // stay loaded.
        EXPECT_TRUE(c.quits > 0 || !Forms::isLoaded<frmSplash>()) << c.name; // ending, it may stay
        EXPECT_EQ(Forms::isLoaded<Menu2>(), c.menu) << c.name;
        EXPECT_EQ(SuppressHighlight, c.suppressed) << c.name;
        EXPECT_EQ(m_services->quitCalls, c.quits) << c.name;
        // Command1's click opens the Dialog (see the disclaimer test), so a loaded Dialog would
        // mean the keystroke also pressed a button.
        EXPECT_FALSE(Forms::isLoaded<Dialog>()) << c.name; // the key did not also press a button
        EXPECT_EQ(m_services->normalExits, 0) << c.name;
        Forms::discardAll();
    }
}

// Tab and Shift+Tab type no character: they move between the buttons and leave the splash.
TEST_F(SplashTest, TabMovesBetweenTheButtonsAndKeepsTheSplash)
{
    Main();
    frmSplash &splash = Forms::get<frmSplash>();
    splash.Show();
    // The splash is made the active window because the focus widget read below only follows
    // setFocus and Tab inside the active window.
    QApplication::setActiveWindow(&splash);
    splash.Command1->setFocus();
    processEvents();
    pressKey(splash.Command1, Qt::Key_Tab, QStringLiteral("\t"));
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmSplash>());
    EXPECT_EQ(QApplication::focusWidget(), splash.Command2);
    // Shift+Tab arrives as Key_Backtab and should move the focus back from Command2 to Command1.
    pressKey(splash.Command2, Qt::Key_Backtab, QStringLiteral("\t"));
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmSplash>());
    EXPECT_EQ(QApplication::focusWidget(), splash.Command1);
    EXPECT_FALSE(Forms::isLoaded<Menu2>());
    EXPECT_TRUE(m_messages.log().empty());
}

TEST_F(SplashTest, TheButtonsStandApart)
{
    Main();
    frmSplash &splash = Forms::get<frmSplash>();
    splash.Show();
    processEvents();
    // Both rectangles are mapped into the splash's coordinates so they are measured in the same
    // frame; QRect::right() is left + width - 1, so with Agree at left 100 and width 80 (right
    // 179), Don't Agree must start at 187 or later.
    const QRect agree(splash.Command2->mapTo(&splash, QPoint()), splash.Command2->size());
    const QRect disagree(splash.Command3->mapTo(&splash, QPoint()), splash.Command3->size());
    EXPECT_GE(disagree.left() - agree.right(), 8);
    EXPECT_EQ(agree.top(), disagree.top());
}

// Command1 opens the disclaimer; Agree then opens the menu without closing it, and only its OK
// button closes it.
TEST_F(SplashTest, TheDisclaimerStaysOpenWhileTheUserAgrees)
{
    Main();
    Forms::get<frmSplash>().Command1->click();
    ASSERT_TRUE(Forms::isLoaded<Dialog>());
    Forms::get<frmSplash>().Command2->click();
    EXPECT_TRUE(Forms::isLoaded<Dialog>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    Forms::get<Dialog>().OKButton->click();
    EXPECT_FALSE(Forms::isLoaded<Dialog>());
}

using SharedRoutinesTest = ScreenTest;

TEST_F(SharedRoutinesTest, CentreFormPlacesThePanelAboveTheMiddle)
{
    Menu2 &menu = Forms::get<Menu2>();
    // The panel is given its size before centring, because CentreForm works out Top and Left from
    // that height and width.
    menu.sspanel100->setHeight(9000);
    menu.sspanel100->setWidth(12000);
    CentreForm(*menu.sspanel100);
    EXPECT_DOUBLE_EQ(menu.sspanel100->Top(), 396);
    EXPECT_DOUBLE_EQ(menu.sspanel100->Left(), 1680);
}

using MainMenuTest = ScreenTest;

TEST_F(MainMenuTest, EachButtonOpensItsScreenInPlaceOfTheMenu)
{
    const struct
    {
        int picture;
        bool (*opened)();
    } cases[] = {
        {2, [] { return Forms::isLoaded<bas>(); }},
        {4, [] { return Forms::isLoaded<INV>(); }},
        {9, [] { return Forms::isLoaded<reports2>(); }},
        {3, [] { return Forms::isLoaded<reports2>(); }},
    };
    // Each button must load its screen and unload Menu2; discardAll makes the next Forms::get
    // build a fresh menu.
    for (const auto &c : cases) {
        Forms::get<Menu2>().Picture1_Click(c.picture);
        EXPECT_TRUE(c.opened()) << c.picture;
        EXPECT_FALSE(Forms::isLoaded<Menu2>()) << c.picture;
        Forms::discardAll();
    }
    // After the loop, Forms::get builds a new Menu2 to show that picture 1 leaves it loaded.
    Forms::get<Menu2>().Picture1_Click(1); // the banner opens nothing
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
}

// Opened from the menu, the contact screens hand back to nobody and show their data control.
TEST_F(MainMenuTest, ClientsAndSuppliersEmptyTheCallerAndShowTheirDataControl)
{
    // CallerTag is given a non-empty value before each click, so the check proves that opening the
    // screen emptied it.
    CallerTag = QStringLiteral("RRC");
    Forms::get<Menu2>().Picture1_Click(7);
    EXPECT_EQ(CallerTag, "");
    EXPECT_TRUE(Forms::get<crcm>().c->Visible());

    CallerTag = QStringLiteral("PRC");
    Forms::get<Menu2>().Picture1_Click(8);
    EXPECT_EQ(CallerTag, "");
    EXPECT_TRUE(Forms::get<srcm>().s->Visible());
}

TEST_F(MainMenuTest, MenuItemsSayWhatTheyCannotDo)
{
    Menu2 &menu = Forms::get<Menu2>();
    menu.mm->trigger();
    menu.miq->trigger();
    menu.mim->trigger();
    menu.mps->trigger();
    // The first Print succeeds silently; only the second, with the printer failing, adds a
    // message, so the log holds five entries: main menu, two imports, printer error and help.
    EXPECT_EQ(m_services->printed, 1);
    m_services->printerWorks = false;
    menu.mps->trigger();
    menu.ht->trigger();
    const auto &log = m_messages.log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].text, "You are on the main Menu!");
    EXPECT_EQ(log[0].icon, vbExclamation);
    EXPECT_EQ(log[1].text, "Importing not available in this version of QUILLMARK!");
    EXPECT_EQ(log[2].text, log[1].text);
    EXPECT_EQ(log[3].text, "Printer Error");
    EXPECT_EQ(log[3].title, "Corvane");
    EXPECT_EQ(log[4].text, "Help is not available.");
    // Help both tries to start the help file and says that it is not available.
    EXPECT_EQ(m_services->started, QStringList{"winhelp qmhlp.hlp"});
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    // No answer is queued, so Exit Now must quit without asking anything.
    menu.en->trigger(); // no question
    EXPECT_EQ(m_services->quitCalls, 1);
}

using AboutTest = ScreenTest;

TEST_F(AboutTest, SystemInfoIsUnavailableWithoutTheRegistry)
{
    Forms::get<frmAbout>().cmdSysInfo->click();
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_EQ(m_messages.log()[0].text, "System Information Is Unavailable At This Time");
    // Icon 0 means a plain message box with no icon, and nothing is started.
    EXPECT_EQ(m_messages.log()[0].icon, 0);
    EXPECT_TRUE(m_services->started.isEmpty());
}

TEST_F(AboutTest, SystemInfoLooksInTheSecondKeyForTheProgram)
{
    const QString toolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO");
    m_services->registry[toolsKey] = m_dir.path();
    m_services->programsStart = true;
    Forms::get<frmAbout>().StartSysInfo();
    // With the key set but no program file in that folder, a message is shown and nothing starts.
    EXPECT_EQ(m_messages.log().size(), 1u); // no MSINFO32.EXE there
    EXPECT_TRUE(m_services->started.isEmpty());

    // An empty file is enough, as the program's existence is all that is checked; its path is
    // joined with a backslash, not native separators.
    QFile program(path("MSINFO32.EXE"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    Forms::get<frmAbout>().StartSysInfo();
    EXPECT_EQ(m_services->started, QStringList{m_dir.path() + "\\MSINFO32.EXE"});
}

TEST_F(AboutTest, RegistryTextLosesOnlyItsTerminatingNul)
{
    // Only a single trailing NUL is removed; a value without one is returned unchanged, and a
    // missing value returns false and empties the output.
    m_services->registry["k\\v"] = QStringLiteral("C:\\Tools") + QChar(0);
    m_services->registry["k\\w"] = QStringLiteral("C:\\Tools");
    QString value;
    EXPECT_TRUE(Forms::get<frmAbout>().GetKeyValue("HKEY_LOCAL_MACHINE", "k", "v", value));
    EXPECT_EQ(value, "C:\\Tools");
    EXPECT_TRUE(Forms::get<frmAbout>().GetKeyValue("HKEY_LOCAL_MACHINE", "k", "w", value));
    EXPECT_EQ(value, "C:\\Tools");
    EXPECT_FALSE(Forms::get<frmAbout>().GetKeyValue("HKEY_LOCAL_MACHINE", "k", "x", value));
    EXPECT_EQ(value, "");
}

} // namespace qm::test
