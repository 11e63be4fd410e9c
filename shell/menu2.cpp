/*
 * Runs the main menu: each picture in Picture1 opens another screen and then unloads the menu,
 * while the menu bar offers its own items. The constructor builds the layout and menus first, then
 * wires click and mouse-move handlers to every picture already in Picture1, passing each one its
 * index. Form_Load clears CallerTag and centres the panel each time the menu loads.
 */
#include "shell/menu2.h"

#include "bas/bas.h"
#include "contacts/crcm.h"
#include "contacts/srcm.h"
#include "invoicing/inv.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "reports/reports2.h"
#include "shellbase/ci.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

namespace qm {

Menu2::Menu2()
    : Form(QStringLiteral("Menu2"))
{
    buildLayout();
    buildMenus();
    for (const auto &[index, picture] : Picture1) {
        // The index is copied into each lambda, so every picture's handlers report their own
        // index.
        const int i = index;
        picture->onClick = [this, i] { Picture1_Click(i); };
        picture->onMouseMove = [this, i] { Picture1_MouseMove(i); };
    }
    sspanel100->onClick = [this] { sspanel100_Click(); };
    sspanel100->onMouseMove = [this] { sspanel100_MouseMove(); };
}

void Menu2::buildMenus()
{
    // Print > Screen's failure has the old title.
    MenuBar(*this, QStringLiteral("Corvane"))
        .menu(QStringLiteral("&Menu..."), {{QStringLiteral("&Main Menu"), &mm, [this] { mm_Click(); }}})
        .print(&mps)
        .menu(QStringLiteral("&Import..."), {{QStringLiteral("&QuickBooks"), &miq, [this] { miq_Click(); }},
                                             {QStringLiteral("&MYOB"), &mim, [this] { mim_Click(); }}})
        .barItem({QStringLiteral("&Organisation Info"), &moi, [this] { moi_Click(); }})
        .help(&ht, &a1)
        .quit(&en);
}

void Menu2::Form_Load()
{
    CallerTag.clear();
    CentreForm(*sspanel100);
}

void Menu2::Picture1_Click(int index)
{
    // The hourglass is set before the chosen screen loads; the menu is unloaded only after that
    // screen has been shown.
    setMousePointer(vbHourglass);
    switch (index) {
    case MenuPicture::Bas: Forms::get<bas>().Show(); break;
    case MenuPicture::Reports:
    // The Reports and Transaction Search pictures open the same reports form.
    case MenuPicture::TransactionSearch: Forms::get<reports2>().Show(); break;
    case MenuPicture::Invoices: Forms::get<INV>().Show(); break;
    case MenuPicture::Payments: Forms::get<PRC>().Show(); break;
    case MenuPicture::Receipts: Forms::get<RRC>().Show(); break;
    case MenuPicture::Clients:
        // CallerTag is cleared before the contacts screen opens, and its list is made visible
        // straight after it is shown.
        CallerTag.clear();
        Forms::get<crcm>().Show();
        Forms::get<crcm>().c->setVisible(true);
        break;
    case MenuPicture::Suppliers:
        CallerTag.clear();
        Forms::get<srcm>().Show();
        Forms::get<srcm>().s->setVisible(true);
        break;
    // Returning here skips the unload, so clicking a decorative picture leaves the menu open.
    default: return; // the banner and the decorative picture do nothing
    }
    Forms::Unload(*this);
}

void Menu2::Picture1_MouseMove(int)
{
    // vbCustom shows the custom pointer, the blowtorch set by setMouseIcon in the layout, over
    // every picture.
    setMousePointer(vbCustom);
}

void Menu2::sspanel100_Click()
{
    setMousePointer(vbArrow);
}

void Menu2::sspanel100_MouseMove()
{
    // Moving over the panel between pictures brings the normal arrow back.
    setMousePointer(vbArrow);
}

void Menu2::mm_Click()
{
    MsgBox(QStringLiteral("You are on the main Menu!"), vbExclamation, appTitle());
}

void Menu2::miq_Click()
{
    MsgBox(QStringLiteral("Importing not available in this version of QUILLMARK!"), vbExclamation, appTitle());
}

void Menu2::mim_Click()
{
    // Both import items show the same message.
    miq_Click();
}

void Menu2::moi_Click()
{
    Forms::get<CI>().Show();
    // The organisation screen replaces the menu, as the picture buttons' screens do.
    Forms::Unload(*this);
}

} // namespace qm
