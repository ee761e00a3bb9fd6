/*
 * Checks three shared UI helpers. TMessageNotifier::QtFilter rewrites pipe-separated file filters
 * into Qt's ";;" form. FindControl finds a child widget by object name and throws an Exception
 * naming both the control and the form when none matches. TBackgroundTask::Run returns only after
 * its work, run on another thread, has finished; the window's events keep being handled meanwhile,
 * the work's exception is rethrown to the caller, and TGuiThread::Run carries a prompt from that
 * work back to the window thread.
 */
#include "UiTestSupport.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UFormUtil.h"
#include "ui/common/UGuiThread.h"

#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>

// Each filter alternates a description and its pattern, separated by "|". Only the descriptions
// are kept, joined by ";;". For example, the four parts of the second case give two descriptions.
// A bare pattern with no "|" comes back unchanged.
TEST(MessageNotifier, FiltersBecomeQtFilters) {
    const struct {
        const char* Given;
        const char* Expected;
    } cases[] = {
        {"Import Table Session File (*.uld)|*.uld", "Import Table Session File (*.uld)"},
        {"Sql File (*.sql)|*.sql|All files (*.*)|*.*", "Sql File (*.sql);;All files (*.*)"},
        {"*.bat", "*.bat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMessageNotifier::QtFilter(QString::fromUtf8(c.Given)), QString::fromUtf8(c.Expected)) << c.Given;
}

TEST(FormUtil, MissingControlNamesControlAndForm) {
    QWidget form;
    form.setObjectName(QStringLiteral("TPostgresLogonForm"));
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edServer"));
    EXPECT_EQ(FindControl<QLineEdit>(form, QStringLiteral("edServer")), edit);
    // The lookup must throw rather than return null, so reaching FAIL means no exception was
    // raised.
    try {
        FindControl<QLineEdit>(form, QStringLiteral("lblConnect"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not find 'lblConnect' in 'TPostgresLogonForm'"));
    }
}

// The window keeps handling its events while the work runs, the work runs on another
// thread, and its error reaches the caller.
TEST(BackgroundTask, WindowStaysLiveAndErrorsReachTheCaller) {
    QWidget window;
    uitest::ShowAndWait(window);
    std::atomic<bool> release{false};
    int ticks = 0;
    QTimer ticker;
    // The timer can only tick if the event loop runs while Run waits. The work spins until five
    // ticks have set release, so Run returning at all shows that window events were handled
    // meanwhile.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks >= 5) release = true;
    });
    ticker.start(5);
    Qt::HANDLE workThread = nullptr;
    TBackgroundTask::Run(&window, [&] {
        workThread = QThread::currentThreadId();
        EXPECT_TRUE(TBackgroundTask::Busy());
        while (!release) QThread::msleep(2);
    });
    EXPECT_GE(ticks, 5);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_FALSE(TBackgroundTask::Busy());

    EXPECT_THROW(TBackgroundTask::Run(&window, [] { throw Exception(QStringLiteral("Cannot reach server")); }),
                 Exception);
}

// A prompt asked by background work opens on the window thread, and the work gets the answer.
TEST(BackgroundTask, PromptsFromWorkRunOnTheWindowThread) {
    uitest::TRecordingNotifier notifier;
    notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
    Qt::HANDLE promptThread = nullptr;
    notifier.OnEntry = [&](const auto&) { promptThread = QThread::currentThreadId(); };
    bool answer = false;
    // With no window given, the prompt still has to reach the calling thread. The notifier records
    // that thread through OnEntry, and the queued Yes becomes the answer the work sees.
    TBackgroundTask::Run(nullptr, [&] { TGuiThread::Run([&] { answer = notifier.Confirm(QStringLiteral("Trust?")); }); });
    EXPECT_TRUE(answer);
    EXPECT_EQ(promptThread, QThread::currentThreadId());
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Trust?"));
}
