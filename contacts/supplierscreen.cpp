/*
 * Ties the contact screen base to the Suppliers table as the supplier party. Record validation is
 * passed on to the shared recordValidate, and PRC is the screen it shows and hands back to.
 */
#include "contacts/supplierscreen.h"

#include "ledger/prc.h"
#include "platform/datacontrol.h"
#include "shellbase/module1.h"

namespace qm {

SupplierScreen::SupplierScreen(const QString &name, Use use)
    : ContactScreen(name, QStringLiteral("Suppliers"), Party::Supplier, use)
{
    s = record();
    s->onValidate = [this](DataAction &action, bool &save) { s_Validate(action, save); };
}

QString SupplierScreen::callerTag() const
{
    return QStringLiteral("PRC");
}

QString &SupplierScreen::handedKey() const
{
    // This returns a reference to the shared variable, so a write through it changes
    // CurrentRecordId itself.
    return CurrentRecordId;
}

void SupplierScreen::s_Validate(DataAction &action, bool &save)
{
    recordValidate(action, save);
}

void SupplierScreen::handBack()
{
    handBackTo<PRC>();
}

void SupplierScreen::showCaller()
{
    Forms::get<PRC>().Show();
}

} // namespace qm
