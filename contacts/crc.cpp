/*
 * A client screen for one record, loaded on Form_Load from CurrentClientId.
 */
#include "contacts/crc.h"

#include "shellbase/module1.h"

namespace qm {

crc::crc()
    : ClientScreen(QStringLiteral("crc"), Use::OneRecord)
{
}

void crc::Form_Load()
{
    loadForOneRecord(CurrentClientId);
}

} // namespace qm
