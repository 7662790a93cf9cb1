// A statement, a post or the connection refused by the database engine; its text
// is the engine's own message.
#pragma once
#include "platform/AppError.h"

class DatabaseError : public AppError {
public:
    using AppError::AppError;
};

// The row behind a record was removed since it was listed.
class RowGoneError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};
