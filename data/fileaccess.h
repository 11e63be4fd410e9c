#pragma once

#include "data/error.h"

#include <QString>

namespace qm {

// The errors for a database file the program cannot use, all of the kind UnusableFile. Each
// names the file and says what is wrong with it: "<file> cannot be opened: <what>." Error 3024
// for the file itself, 3051 for a folder that cannot be written, 3078 for a table the file
// lacks. Where the file itself is at fault (missing, empty, damaged, no database, lacking
// tables) the text goes on to say what to do about it (setUnusableFileAdvice); not where a
// permission or the system stands in the way, which a copy of the file would not mend.

// What to do about an unusable database file, by its path ("Copy your backup of ...").
using UnusableFileAdvice = QString (*)(const QString &path);

// Sets the advice the errors give, for the whole program; nullptr gives none.
void setUnusableFileAdvice(UnusableFileAdvice advice);

// Before SQLite sees the file: Error 3024 when it is missing, a folder, in a folder that cannot
// be searched, empty or plainly no database. SQLite would open an empty file as an empty
// database and delete a WAL file left beside it, and leave a shared-memory file beside a file
// that is no database.
void checkDatabaseFile(const QString &path);

// The error for a database file at `path` that SQLite could not open for `error`, an
// UnusableFile whatever `error` was (one held locked past the wait cannot be opened either):
// when its folder cannot be written, it says so and names the file and the folder;
// `readDenied` says that the system refused to read the file.
Error unreadableFileError(const QString &path, const Error &error, bool readDenied);

// SQLite's result `code` met on the file at `path`, when it says that the file is damaged or
// is no database: the same Error 3024 as for such a file found at opening.
bool isDamagedFileCode(int code);
Error damagedFileError(const QString &path, int code);

// A file that SQLite reads as a database but that holds no table at all.
Error noTablesError(const QString &path);

// A table the file lacks: it is damaged, or another file stands under its name.
Error missingTableError(const QString &path, const QString &table);

// Where a failed action ends without a word: returns, so that the handler ends quietly, unless
// `error` says that a database file cannot be used (UnusableFile). That one is thrown on, to be
// shown naming the file, so that no screen takes a damaged file for missing data. Every handler
// that ends an action quietly on an Error calls it first.
void endQuietly(const Error &error);

} // namespace qm
