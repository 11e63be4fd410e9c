/*
 * The client screen over table c: the shared contact design plus a shipping address block whose
 * suburb list reads the same place list as the postal suburb list. The constructor builds the
 * shipping controls, binds each to a column of the row and wires each control's events to its
 * handler. The hidden suburb boxes are bound after the lists, so they copy what the lists show.
 * Saving goes through the shared record validation, and a chosen client goes back to RRC through
 * CurrentClientId.
 */
#include "contacts/clientscreen.h"

#include "common/tables/contacts.h"
#include "common/tables/places.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/msgbox.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

namespace qm {

ClientScreen::ClientScreen(const QString &name, Use use)
    : ContactScreen(name, QStringLiteral("Clients"), Party::Client, use)
{
    buildShipping();
    c = record();
    // The shipping suburb list shows place names from Data1 keyed by the place's id. Through
    // BoundToText below, it writes the shown name and not that key.
    DBCombo1->setRowSource(Data1);
    DBCombo1->ListField = PlaceColumn::Location;
    DBCombo1->BoundColumn = PlaceColumn::Key;
    // The suburb columns keep the place's name (the invoice reads them so): the lists write
    // their shown text, and the hidden boxes on the same columns only show it.
    DBCombo5->BoundToText = true;
    DBCombo1->BoundToText = true;

    using namespace ContactColumn;
    bindToRecord(Text1[ContactBox::ShipTo], ShipTo);
    bindToRecord(Text1[ContactBox::ShippingAddress], ShippingAddress);
    bindToRecord(DBCombo1, ShippingSuburb);
    bindToRecord(combo1[StateList::Shipping], ShippingState);
    bindToRecord(Text1[ContactBox::ShippingCountry], ShippingCountry);
    bindToRecord(Text1[ContactBox::ShippingPostcode], ShippingPostcode);
    // After the lists, so that their handlers find the row's suburb already shown.
    bindToRecord(Text1[ContactBox::SuburbName], Suburb);
    bindToRecord(Text1[ContactBox::SuburbCopy], Suburb);
    bindToRecord(Text2[ShippingBox::SuburbName], ShippingSuburb);

    c->onValidate = [this](DataAction &action, bool &save) { c_Validate(action, save); };
    DBCombo5->onChange = [this] { DBCombo5_Change(); };
    DBCombo1->onClick = [this](int area) { DBCombo1_Click(area); };
    DBCombo1->onChange = [this] { DBCombo1_Change(); };
    DBCombo1->onMouseUp = [this] { DBCombo1_MouseUp(); };
    combo1[StateList::Shipping]->onClick = [this] { combo1_Click(StateList::Shipping); };
    // SuburbCopy is wired here so that its edits reach Text1_Change, which drops their dirty mark.
    for (int index : {ContactBox::ShippingAddress, ContactBox::SuburbCopy, ContactBox::ShippingCountry,
                      ContactBox::ShipTo, ContactBox::ShippingPostcode})
        Text1[index]->onChange = [this, index] { Text1_Change(index); };
    Text2[ShippingBox::SuburbName]->onChange = [this] { Text2_Change(ShippingBox::SuburbName); };
    Command4->onClick = [this] { Command4_Click(); };
    for (int index : {ContactLabel::ShowShipping, ContactLabel::HideShipping})
        Label1[index]->onMouseMove = [this, index] { Label1_MouseMove(index); };
}

QString ClientScreen::callerTag() const
{
    return QStringLiteral("RRC");
}

QString &ClientScreen::handedKey() const
{
    // Returned as a reference, so the hand-back can set the shared client key itself.
    return CurrentClientId;
}

void ClientScreen::c_Validate(DataAction &action, bool &save)
{
    recordValidate(action, save);
}

void ClientScreen::handBack()
{
    handBackTo<RRC>();
}

void ClientScreen::showCaller()
{
    Forms::get<RRC>().Show();
}

void ClientScreen::DBCombo5_Change()
{
    lookUpPlace();
}

void ClientScreen::DBCombo1_Click(int)
{
    // Click and Change both copy the shown name into the hidden box, whose Text2_Change then marks
    // the row changed.
    Text2[ShippingBox::SuburbName]->setText(DBCombo1->Text());
}

void ClientScreen::DBCombo1_Change()
{
    Text2[ShippingBox::SuburbName]->setText(DBCombo1->Text());
}

void ClientScreen::DBCombo1_MouseUp()
{
    // Picking a suburb from this list fills no shipping postcode, so each mouse release reminds
    // the user to check it.
    MsgBox(QStringLiteral("Please check the postcode"), vbExclamation, QStringLiteral("QUILLMARK"));
}

void ClientScreen::Text1_Change(int index)
{
    ContactScreen::Text1_Change(index);
    // The hidden suburb boxes follow the list and never write the column themselves.
    if (index == ContactBox::SuburbName) {
        // Resetting the dirty mark keeps this box's text out of the Suburb column; only DBCombo5
        // writes it.
        Text1[ContactBox::SuburbName]->setText(DBCombo5->Text());
        Text1[ContactBox::SuburbName]->setBoundDirty(false);
    } else if (index == ContactBox::SuburbCopy) {
        Text1[ContactBox::SuburbCopy]->setBoundDirty(false);
    }
}

void ClientScreen::Text2_Change(int index)
{
    // This comes first so that the edit still counts as a change to the row, even though the box's
    // own write is dropped below.
    markChanged();
    Text2[index]->setText(DBCombo1->Text());
    Text2[index]->setBoundDirty(false);
}

void ClientScreen::Command4_Click()
{
    // Fills the shipping block from the postal one, field by field, with the organisation name as
    // the ship-to name.
    Text1[ContactBox::ShipTo]->setText(Text1[ContactBox::Organisation]->Text());
    Text1[ContactBox::ShippingAddress]->setText(Text1[ContactBox::Address]->Text());
    Text1[ContactBox::ShippingCountry]->setText(Text1[ContactBox::Country]->Text());
    DBCombo1->setText(DBCombo5->Text());
    combo1[StateList::Shipping]->setText(combo1[StateList::Address]->Text());
    Text1[ContactBox::ShippingPostcode]->setText(Text1[ContactBox::Postcode]->Text());
}

void ClientScreen::Label1_MouseMove(int index)
{
    using namespace ContactLabel;
    // Hovering ShowShipping passes true to showDetails and HideShipping passes false, both over
    // Picture3. Every other label goes to the base handler.
    if (index == ShowShipping || index == HideShipping)
        showDetails(index == ShowShipping, {Picture3}, *Label1[ShowShipping], *Label1[HideShipping]);
    else
        ContactScreen::Label1_MouseMove(index);
}

} // namespace qm
