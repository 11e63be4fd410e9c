#pragma once

#include <QString>
#include <optional>

namespace qm::test {

// While it lives, this thread meets file permissions as an ordinary user does: a process running
// as root (which reads and writes anything) takes the file system identity of an ordinary user.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_wasRoot;
};

// While it lives, this process cannot write in `folder`: the folder allows reading and
// searching only, and this thread meets it as an ordinary user.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

private:
    QString m_folder;
    std::optional<OrdinaryUser> m_user;
};

} // namespace qm::test
