#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The test helpers over plain files in a folder; they need no database and no GUI.
namespace qm::test {

// Writes `bytes` as the whole of the file at `path`; fails the calling test when it cannot.
void writeFile(const QString &path, const QByteArray &bytes);

// What a folder's fingerprint takes in.
enum class FolderFiles {
    All,
    // Not what a run of the program keeps beside the books while it has them: the folder's lock,
    // SQLite's shared-memory index, and a log that holds nothing.
    Books,
};

// Every file of a folder (hidden ones too), by name, with its size and a digest of its bytes
// ("qm.mdb 8192 4e1a…"), or "<name> unreadable": equal fingerprints, taken before and after an
// action, show it changed nothing in the folder.
QStringList folderFingerprint(const QString &folder, FolderFiles files = FolderFiles::All);

} // namespace qm::test
