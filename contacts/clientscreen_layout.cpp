/*
 * Builds the client screens' shipping-address panel: a "Shipping:" link in the details panel's
 * shipping slot, and a hidden, sunken panel with ship-to, address, suburb, state, country and
 * postcode boxes in a grid. The boxes join the shared Text1 and combo1 arrays under ContactBox and
 * StateList indexes, so the rest of ContactScreen reaches them by index like the main address's.
 * It relies on buildLayout having run first, because it uses m_shippingSlot, Picture1 and
 * m_detailsGrid.
 */
#include "contacts/clientscreen.h"

#include "platform/dbcombo.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace qm {

void ClientScreen::buildShipping()
{
    // Index 1 of Label1 is ContactLabel::ShowShipping; the slot's layout, made in buildLayout,
    // puts it on the status row of the details panel.
    Label *shipping = addLinkLabel(m_shippingSlot, Label1, 1, QStringLiteral("Shipping:"));
    m_shippingSlot->layout()->addWidget(shipping);

    // The panel is a child of the details panel and stays hidden until shown.
    Picture3 = new PictureBox(Picture1);
    paintPanel(Picture3);
    Picture3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture3->setVisible(false);
    Command4 = new CommandButton(Picture3, QStringLiteral("As above"));
    // These are ShipTo, ShippingAddress, ShippingCountry and ShippingPostcode in ContactBox.
    for (int index : {22, 19, 21, 23})
        Text1.add(index, new TextBox(Picture3));
    Text1[ContactBox::ShippingCountry]->setText(QStringLiteral("AUSTRALIA"));
    DBCombo1 = new DBCombo(Picture3);
    // Index 0 is StateList::Shipping; loadCommon fills every entry of combo1, so this list gets
    // the same states as the address list.
    combo1.add(0, new ComboBox(Picture3));
    combo1[StateList::Shipping]->setMinimumWidth(80);
    combo1[StateList::Shipping]->setMaximumWidth(90);
    Label *hide = addLinkLabel(Picture3, Label1, 2, QStringLiteral("Hide Shipping"));
    hide->setVisible(false);
    // Hidden: the shipping suburb's name and a third box on the suburb column.
    Text2.add(6, new TextBox(Picture3));
    Text2[ShippingBox::SuburbName]->setVisible(false);
    Text1.add(20, new TextBox(Picture3));
    Text1[ContactBox::SuburbCopy]->setVisible(false);

    auto *grid = new QGridLayout(Picture3);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->addWidget(Command4, 0, 0);
    grid->addWidget(hide, 0, 3, Qt::AlignRight);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("Ship to")), 1, 0);
    grid->addWidget(Text1[ContactBox::ShipTo], 1, 1, 1, 3);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("Address")), 2, 0);
    grid->addWidget(Text1[ContactBox::ShippingAddress], 2, 1, 1, 3);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("Suburb/Town")), 3, 0);
    grid->addWidget(DBCombo1, 3, 1);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("State")), 3, 2);
    grid->addWidget(combo1[StateList::Shipping], 3, 3);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("Country")), 4, 0);
    grid->addWidget(Text1[ContactBox::ShippingCountry], 4, 1);
    grid->addWidget(fieldCaption(Picture3, QStringLiteral("Postcode")), 4, 2);
    grid->addWidget(Text1[ContactBox::ShippingPostcode], 4, 3);
    // Spare width goes to the box columns in the same 3:2 ratio as the details grid.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    // Row 8 lies under the status row (row 7) and above row 9, which takes the details panel's
    // spare height.
    m_detailsGrid->addWidget(Picture3, 8, 0, 1, 4);
}

} // namespace qm
