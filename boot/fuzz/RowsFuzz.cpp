// libFuzzer target: the document reader's two ways of reading must agree. The first byte picks which:
//  - even: the input is the rows of one list, read as one piece; a piece of plain rows is read straight
//    from its text, and the same rows behind a row that is not plain are read by the parser. Each row
//    must read alike (the same texts, the same failures) either way.
//  - odd: the input is a document after its first key; the structure scan reads it as it is, and the
//    parser's pass reads it when that key is written with an escape. Both must tell the same keys, rows
//    and failures, except that damage the parser finds before its first key may come after keys the
//    scan has already told: then only the failure must be the same. When a plan of the document's
//    lists reads through (its pieces cut where rows likely start, every one plain rows), the plan must
//    tell what the pass tells reading each list whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "boot/RowDocument.h"

namespace {

using namespace rows;

void ReadRows(const ListRows& rows, std::string& log) {
    try {
        rows.EachRow([&log](const Row& row) {
            log += "\n";
            for (const char* key : {"id", "n", "a", ""}) {
                log += std::string(" ") + key + "=";
                try {
                    log += row.Has(key) ? "<" + row.Text(key) + ">" : "-";
                } catch (const RowError& e) {
                    log += e.what();
                }
                // The plain reader gives an integer's value as it meets it; the parser's rows read it from
                // its text.
                try {
                    log += " i" + std::to_string(row.Int(key));
                } catch (const RowError& e) {
                    log += std::string(" !") + e.what();
                }
                try {
                    const float value = row.Float(key);
                    log += std::string(" f") + (std::signbit(value) ? "-" : "+") + std::to_string(value);
                } catch (const RowError& e) {
                    log += std::string(" !") + e.what();
                }
            }
        });
    } catch (const RowError& e) {
        log += " [" + e.table() + "/" + e.key() + ": " + e.what() + "]";
    }
}

// The rows of the list "p" (and of any list the text goes on to) handed off in pieces and read.
std::string PieceLog(const std::string& rowsText) {
    std::string text = "{\"p\":[" + rowsText + "]}";
    std::vector<ListRows> pieces;
    std::string log;
    try {
        ReadEachList(text, "doc", [&](ListRows& rows) {
            rows.HandOffPieces(1u << 20, [&](const ListRows& piece) { pieces.push_back(piece); });
        });
        for (const auto& piece : pieces) {
            log += "\n|";
            ReadRows(piece, log);
        }
    } catch (const RowError& e) {
        log += std::string("\nfailed: ") + e.what();
    }
    return log;
}

// Each key heard, each row read (lists whose key starts with 'p' in pieces of a few rows, 'h' handed off
// whole, 'u' left unread) and each failure.
std::string PassLog(std::string text) {
    std::string log;
    try {
        ReadEachList(text, "doc", [&](ListRows& rows) {
            log += "\n" + std::string(rows.key()) + ":";
            if (rows.key().starts_with('p')) {
                rows.HandOffPieces(24, [&](const ListRows& piece) {
                    log += " |";
                    ReadRows(piece, log);
                });
            } else if (rows.key().starts_with('h')) {
                ReadRows(rows.HandOff(), log);
            } else if (!rows.key().starts_with('u')) {
                ReadRows(rows, log);
            }
        });
    } catch (const TextDamaged& e) {
        log += "\ndamaged [" + e.table() + "/" + e.key() + ": " + e.what() + "]";
    }
    return log;
}

// Each key and row of the document read list by list (the pass reading each whole), or by its plan in
// pieces of a few rows; none when the plan does not read through.
std::string WholeLog(std::string text) {
    std::string log;
    try {
        ReadEachList(text, "doc", [&](ListRows& rows) {
            log += "\n" + std::string(rows.key()) + ":";
            ReadRows(rows, log);
        });
    } catch (const TextDamaged& e) {
        log += "\ndamaged [" + e.table() + "/" + e.key() + ": " + e.what() + "]";
    }
    return log;
}

std::optional<std::string> PlanLog(std::string text) {
    std::vector<PlannedList> lists;
    if (!PlanLists(text, lists))
        return std::nullopt;
    std::string log;
    try {
        for (const auto& list : lists) {
            log += "\n" + std::string(list.key) + ":";
            EachPlannedPiece(list, 24,
                             [&log](const PlannedList& piece) { ReadRows(ListRows::Planned(piece), log); });
        }
    } catch (const NotPlainRows&) {
        return std::nullopt;
    }
    return log;
}

[[noreturn]] void Differ(const std::string& a, const std::string& b) {
    std::fprintf(stderr, "the two reads differ:\n--- one\n%s\n--- other\n%s\n", a.c_str(), b.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        // The row put before the input must stand before a row, not end the list.
        const size_t first = input.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || input[first] == ']') {
            return 0;
        }
        const std::string parsedRow = R"({"z":[1]})";
        const std::string plain = PieceLog(input);
        const std::string parsed = PieceLog(parsedRow + "," + input);
        if (parsed.starts_with("\nfailed:")) {  // at the pass, before any piece is read
            if (plain != parsed) {
                Differ(plain, parsed);
            }
            return 0;
        }
        static const std::string head = PieceLog(parsedRow);  // the row that is not plain, read alone
        if (!parsed.starts_with(head) || plain != "\n|" + parsed.substr(head.size())) {
            Differ(plain, parsed);
        }
        return 0;
    }
    if (const auto planned = PlanLog("{\"first\"" + input)) {
        const std::string whole = WholeLog("{\"first\"" + input);
        if (*planned != whole)
            Differ(*planned, whole);
    }
    const std::string scanned = PassLog("{\"first\"" + input);
    const std::string parsed = PassLog("{\"\\u0066irst\"" + input);
    if (scanned == parsed) {
        return 0;
    }
    // Damage found before the first key: the scan may have told keys before it.
    const bool heardNothing = parsed.starts_with("\ndamaged [") && parsed.find('\n', 1) == std::string::npos;
    if (!heardNothing || scanned.substr(scanned.rfind('\n')) != parsed) {
        Differ(scanned, parsed);
    }
    return 0;
}
