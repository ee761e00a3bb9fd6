// The statement splitter over any script, in both dialects: no crash, no hang, and every
// statement starts on a line of the script.
#include "FuzzSupport.h"

#include "db/USqlStatementSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString script = fuzz::Text(data, size);
    const int lines = int(script.count(u'\n')) + 1;
    for (auto dialect : {TSqlStatementSplitter::Postgres, TSqlStatementSplitter::Oracle}) {
        for (const TSqlStatementSplitter::TStatement& statement : TSqlStatementSplitter::Split(script, dialect)) {
            if (statement.Line < 1 || statement.Line > lines)
                fuzz::Fail("a statement starts outside the script", QString::number(statement.Line));
            if (statement.Text.trimmed().isEmpty()) fuzz::Fail("an empty statement", script);
        }
    }
    return 0;
}
