// The tables of a new database file and its first account.
#pragma once

namespace Schema {
// Column types follow the ledger's use: text columns compare without regard to
// letter case, amounts are doubles, the sale date is "yyyy-mm-dd" text.
inline constexpr const char *kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS data (
    a TEXT COLLATE NOCASE, b TEXT COLLATE NOCASE, c TEXT COLLATE NOCASE, d TEXT COLLATE NOCASE,
    "1" DOUBLE, "2" DOUBLE, "3" DOUBLE, "6" DOUBLE, "4" DOUBLE, "5" DOUBLE,
    day1 DATE,
    e TEXT COLLATE NOCASE, f TEXT COLLATE NOCASE, z TEXT COLLATE NOCASE, h TEXT COLLATE NOCASE,
    o TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS userdb (
    username TEXT COLLATE NOCASE,
    passwd TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS rz (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT COLLATE NOCASE,
    btime DATETIME,
    jtime DATETIME
);
)sql";

inline constexpr const char *kSuperAdministrator = "超级管理员";
inline constexpr const char *kInitialPassword = "847";
inline constexpr int kVersion = 1;
} // namespace Schema
