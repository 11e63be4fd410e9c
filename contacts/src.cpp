/*
 * A supplier screen for one record, loaded on Form_Load from CurrentRecordId.
 */
#include "contacts/src.h"

#include "shellbase/module1.h"

namespace qm {

src::src()
    : SupplierScreen(QStringLiteral("src"), Use::OneRecord)
{
}

void src::Form_Load()
{
    loadForOneRecord(CurrentRecordId);
}

} // namespace qm
