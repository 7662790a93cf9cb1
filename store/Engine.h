// What the store asks of a database engine: run one statement with its bound
// values, read the rows it returns one at a time, and tell how many rows a change
// touched. The embedded SQLite file and a PostgreSQL server each implement it;
// above the store nothing knows which of them runs.
#pragma once
#include "store/FieldKind.h"
#include "store/Sql.h"

#include <QString>

#include <memory>
#include <string_view>

class Dialect;

// One value of a result row as the engine hands it over. A text points into the
// engine's own buffer and holds only until the rows move on.
struct CellValue {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    std::string_view text;
};

// The rows of one statement, read front to back.
class ResultRows {
public:
    virtual ~ResultRows() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual FieldKind columnKind(int column) const = 0;
    // Moves to the next row; false once there is none. Throws DatabaseError.
    virtual bool next() = 0;
    virtual CellValue cell(int column) const = 0;
};

// Create opens the database, or creates a file that does not exist, for reading
// and writing, and makes the tables it lacks with the first account. Existing
// takes a database that exists as it is, setting and making nothing, for reading
// (and writing, where it may be written: the last connection to a file tidies the
// engine's log away).
enum class OpenMode { Create, Existing };

class Engine {
public:
    virtual ~Engine() = default;
    // Runs a statement that returns rows. Throws DatabaseError with the engine's text.
    virtual std::unique_ptr<ResultRows> query(const Sql &sql) = 0;
    // Runs a statement without rows and returns the number of rows it changed.
    virtual qint64 execute(const Sql &sql) = 0;
    virtual const Dialect &dialect() const = 0;
};
