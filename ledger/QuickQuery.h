// The quick query: lists the sales that meet the ticked conditions of the quick
// query box (only sales the program itself recorded).
#pragma once

class Dataset;
class Dialect;
class QuickQueryBox;
struct Sql;

namespace QuickQuery {
// The statement for the box as it stands; the typed texts travel as bound values
// with their wildcards ("%" and "_" typed by the user keep their meaning).
Sql Statement(const QuickQueryBox &box, const Dialect &dialect);
// "查  询": says so when nothing is ticked, then lists.
void Run(const QuickQueryBox &box, Dataset &ledger);
} // namespace QuickQuery
