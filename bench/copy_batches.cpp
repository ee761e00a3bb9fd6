// Reference point for the benchmark: the rows of COPY's text form from standard input, sent to
// a table as one "COPY … FROM STDIN" per batch of rows, each committed on its own, one batch
// after the other. It is what a loader that commits every N rows costs at least, with no
// reading, conversion or error handling of its own.
//   copy_batches <connection string> <table> <rows per batch> < rows.tsv
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

bool SendBatch(PGconn* conn, const std::string& copy, const std::string& rows) {
    PGresult* start = PQexec(conn, copy.c_str());
    const bool ready = PQresultStatus(start) == PGRES_COPY_IN;
    PQclear(start);
    if (!ready) return false;
    if (PQputCopyData(conn, rows.data(), int(rows.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1) return false;
    bool ok = true;
    while (PGresult* result = PQgetResult(conn)) {
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: copy_batches <connection string> <table> <rows per batch> < rows.tsv\n";
        return 2;
    }
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(conn);
        return 1;
    }
    const std::string copy = std::string("copy ") + argv[2] + " from stdin";
    const long batchRows = std::strtol(argv[3], nullptr, 10);
    if (batchRows <= 0) {
        std::cerr << "rows per batch must be a positive number\n";
        return 2;
    }
    std::string batch, line;
    long rows = 0;
    bool ok = true;
    while (ok && std::getline(std::cin, line)) {
        batch += line;
        batch += '\n';
        if (++rows % batchRows == 0) {
            ok = SendBatch(conn, copy, batch);
            batch.clear();
        }
    }
    if (ok && !batch.empty()) ok = SendBatch(conn, copy, batch);
    if (!ok) std::cerr << PQerrorMessage(conn);
    PQfinish(conn);
    return ok ? 0 : 1;
}
