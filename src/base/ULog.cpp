/*
 * Keeps the process-wide registry of loggers by name behind one mutex. GetLogger searches it in
 * order, without regard to case, and appends a new logger when no name matches.
 */
#include "base/ULog.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {
struct LoggerRegistry {
    std::mutex Lock;
    std::vector<std::pair<QString, std::unique_ptr<TLogger>>> Loggers;
};

LoggerRegistry& Registry() {
    // Never destroyed: objects destroyed at exit may still log.
    static LoggerRegistry* registry = new LoggerRegistry;
    return *registry;
}
}  // namespace

TLogger& TLog::GetLogger(const QString& name) {
    LoggerRegistry& registry = Registry();
    std::lock_guard guard(registry.Lock);
    for (auto& [known, logger] : registry.Loggers)
        if (known.compare(name, Qt::CaseInsensitive) == 0) return *logger;
    // Loggers are held by unique_ptr, so references already returned stay valid when the vector
    // grows.
    registry.Loggers.emplace_back(name, std::make_unique<TLogger>());
    return *registry.Loggers.back().second;
}
