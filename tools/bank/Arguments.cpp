/*
 * Parses a subcommand's command line against an ArgumentSpec into an Arguments object, and
 * converts option values to numbers on demand. parseArguments walks the words once, storing flags,
 * option values and positionals by name. It then checks for missing positionals and required
 * options. integer and unsignedInteger read what it stored, and every rejection is a thrown
 * UsageError.
 */
#include "Arguments.h"

namespace orlendo::bank {

qint64 Arguments::integer(const QString& option, qint64 fallback, qint64 minimum, qint64 maximum) const {
    if (!has(option))
        return fallback;
    // For example, "--limit 0x10" fails the base-10 toLongLong and throws the first message, and
    // "--limit 5" with maximum 3 throws the second.
    bool ok = false;
    const qint64 v = value(option).toLongLong(&ok);
    if (!ok || v < minimum)
        throw UsageError(QStringLiteral("%1 needs a whole number of at least %2, not \"%3\"")
                             .arg(option)
                             .arg(minimum)
                             .arg(value(option)));
    if (v > maximum)
        throw UsageError(QStringLiteral("%1 takes at most %2, not %3").arg(option).arg(maximum).arg(v));
    return v;
}

quint64 Arguments::unsignedInteger(const QString& option, quint64 fallback) const {
    if (!has(option))
        return fallback;
    bool ok = false;
    const quint64 v = value(option).toULongLong(&ok);
    // Only a failed conversion is rejected, including a value too large for quint64; there is no
    // other bound.
    if (!ok)
        throw UsageError(
            QStringLiteral("%1 needs a whole number of at least 0, not \"%2\"").arg(option, value(option)));
    return v;
}

Arguments parseArguments(const QStringList& arguments, const ArgumentSpec& spec) {
    Arguments parsed;
    int positional = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "--" skips this branch and falls to the single-dash branch below as an unknown
        // option; a lone "-" is no option at all and is taken as a positional.
        if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            const qsizetype equals = arg.indexOf(QLatin1Char('='));
            // For "--from=FILE" the name is "--from"; without '=' the whole word is the name.
            const QString name = equals < 0 ? arg : arg.left(equals);
            if (spec.flags.contains(name)) {
                if (equals >= 0)
                    throw UsageError(QStringLiteral("%1 takes no value").arg(name));
                // A repeated flag is appended again, and flag still answers true.
                parsed.m_flags << name;
            } else if (spec.valueOptions.contains(name)) {
                // Without '=', the next word is consumed as the value whatever it looks like, so
                // "--from --force" stores "--force". QHash::insert replaces, so a repeated value
                // option keeps its last value.
                if (equals >= 0)
                    parsed.m_values.insert(name, arg.mid(equals + 1));
                else if (i + 1 < arguments.size())
                    parsed.m_values.insert(name, arguments[++i]);
                else
                    throw UsageError(QStringLiteral("%1 needs a value").arg(name));
            } else {
                throw UsageError(QStringLiteral("unknown option %1").arg(name));
            }
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            throw UsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (positional < spec.positionals.size()) {
            // Positionals fill the spec's names in order.
            parsed.m_positionals.insert(spec.positionals[positional++], arg);
        } else {
            throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        }
    }
    // After the loop, the first unfilled positional is reported by name.
    if (positional < spec.positionals.size())
        throw UsageError(QStringLiteral("%1 is missing").arg(spec.positionals[positional]));
    for (const QString& option : spec.requiredOptions) {
        if (!parsed.has(option))
            throw UsageError(QStringLiteral("%1 is missing").arg(option));
    }
    return parsed;
}

} // namespace orlendo::bank
