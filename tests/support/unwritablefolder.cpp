/*
 * Makes a folder unwritable even for a root process: write permission is removed, then this
 * thread's file system identity becomes an ordinary user's. Undoing runs in reverse order,
 * regaining root before restoring permissions.
 */
#include "tests/support/unwritablefolder.h"

#include <QFile>
#include <sys/fsuid.h>
#include <unistd.h>

namespace qm::test {

namespace {
constexpr unsigned Nobody = 65534;
}

OrdinaryUser::OrdinaryUser()
    : m_wasRoot(geteuid() == 0)
{
    // A process not running as root changes nothing and restores nothing.
    if (m_wasRoot) {
        setfsgid(Nobody);
        setfsuid(Nobody);
    }
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_wasRoot) {
        setfsuid(0);
        setfsgid(0);
    }
}

UnwritableFolder::UnwritableFolder(const QString &folder)
    : m_folder(folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    m_user.emplace();
}

UnwritableFolder::~UnwritableFolder()
{
    m_user.reset(); // root again, to give the folder back
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace qm::test
