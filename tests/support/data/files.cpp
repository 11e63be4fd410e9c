/*
 * Test helpers for plain files. writeFile replaces a file's whole content. folderFingerprint lists
 * each file of a folder by name, size and SHA-1 digest, so that two listings taken at different
 * times can be compared.
 */
#include "tests/support/data/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qm::test {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate discards any longer earlier content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList folderFingerprint(const QString &folder, FolderFiles files)
{
    QStringList fingerprint;
    const QDir dir(folder);
    // Sorting by name makes equal folders give equal lists, and Hidden takes in dot files.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(dir.filePath(name));
        // An empty -wal file is skipped, but one holding data is fingerprinted.
        if (files == FolderFiles::Books
            && (name == QLatin1String("quillmark.lock") || name.endsWith(QLatin1String("-shm"))
                || (name.endsWith(QLatin1String("-wal")) && file.size() == 0)))
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            fingerprint << name + QStringLiteral(" unreadable");
            continue;
        }
        const QByteArray bytes = file.readAll();
        fingerprint << QStringLiteral("%1 %2 %3")
                           .arg(name)
                           .arg(bytes.size())
                           .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    }
    return fingerprint;
}

} // namespace qm::test
