/*
 * Rewrites SQL text for binding and quotes identifiers. bindMarkers goes through the text once,
 * copying quoted parts and line comments whole, so a marker is recognised just in the code between
 * them.
 */
#include "platform/report/data/sql_text.h"

namespace pf::report {

QString bindMarkers(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // A doubled quote needs no case of its own: 'it''s' is copied as two quoted parts,
            // 'it' and 's'.
            const qsizetype end = sql.indexOf(close, i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += QStringView(sql).mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') { // comment to the end of the line
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += QStringView(sql).mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        // A letter or underscore must follow, so 12:30 stays as it is, and the second colon of ::
        // starts no marker. A repeated name is listed again, keeping one entry per '?'.
        if (c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
            !(i > 0 && sql[i - 1] == u':')) {
            qsizetype end = i + 1;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_')) ++end;
            names->append(sql.mid(i + 1, end - i - 1));
            out += u'?';
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

} // namespace pf::report
