// zorbits-server: the local game server. Serves until SIGINT or SIGTERM.
#include "server/GameServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = gameserver::ParseServerArgs(args, [](const char* name) -> std::optional<std::string> {
        // An unset variable becomes no value and keeps the default; one set to empty text is
        // passed on, replaces the default and fails the length check unless a flag overrides it.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    if (parsed.help) {
        std::cout << gameserver::UsageText();
        return 0;
    }
    // Exit status 2 marks unusable arguments, 1 a failure to listen or run.
    if (!parsed.settings) {
        std::cerr << "zorbits-server: " << parsed.error << "\n" << gameserver::UsageText();
        return 2;
    }
    parsed.settings->log = [](std::string_view line) { std::cerr << "zorbits-server: " << line << std::endl; };

    // Signals go to one waiting thread, which stops the server; the serving threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit the mask, so blocking has to come before the server or the waiter can
    // start one; sigwait also needs the signals blocked, or their default action would end the
    // process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        gameserver::GameServer server(*parsed.settings);
        int port = server.Bind();
        if (port < 0) {
            std::cerr << "zorbits-server: cannot listen on " << parsed.settings->host << ":" << parsed.settings->port
                      << "\n";
            return 1;
        }
        std::cerr << "zorbits-server: listening on http://" << parsed.settings->host << ":" << port << ", database "
                  << parsed.settings->dbPath << std::endl;
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            server.Stop();
        });
        // Not joined: if Run returns without a signal, the thread is still in sigwait and a join
        // would never end.
        waiter.detach();
        bool served = server.Run();
        std::cerr << "zorbits-server: stopped" << std::endl;
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zorbits-server: " << e.what() << "\n";
        return 1;
    }
}
