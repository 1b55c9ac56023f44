/*
 * Starts a real olad as a child process for a test and kills it when the object goes. The
 * constructor settles the port, then writes the config files, forks, and returns only once the RPC
 * port accepts a connection, so a test can connect at once. Stop may be called early to play a
 * crash, and a new object given the same port then takes the old one's place.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "temp_dir.h"

namespace zeridud::test {

// A private olad for one test: its own config folder with every plugin disabled (nothing but
// 127.0.0.1 is touched), its own RPC port, no web server, no DNS-SD. Started as nobody when the tests
// run as root (olad refuses root), stopped by the destructor whatever the test's outcome, and with
// the test process if that dies first.
class OladProcess {
public:
    explicit OladProcess(uint16_t port = 0) : port_(port != 0 ? port : FreeLoopbackPort()) { Start(); }
    ~OladProcess() { Stop(); }
    OladProcess(const OladProcess&) = delete;
    OladProcess& operator=(const OladProcess&) = delete;

    uint16_t Port() const { return port_; }

    void Stop() {
        // Makes a second call harmless, such as the destructor's after a test's own. It also
        // matters for the value: kill with -1 would signal every process the user may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);  // as a crash would: no goodbye to the clients
        // Collects the child, so no zombie stays behind and olad has really ended when Stop
        // returns.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    static bool Reachable(uint16_t port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(port);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        close(fd);
        return ok;
    }

private:
    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return addr;
    }

    static uint16_t FreeLoopbackPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back.
        // The socket is closed again so that olad can bind the number.
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }

    void Start() {
        static const char* const Plugins[] = {
            "artnet",     "dmx4linux", "dummy",  "e131",     "espnet",  "ftdidmx",
            "gpio",       "karate",    "kinet",  "milinst",  "opendmx", "openpixelcontrol",
            "osc",        "pathport",  "renard", "sandnet",  "shownet", "spi",
            "stageprofi", "uartdmx",   "usbdmx", "usbserial"};
        const bool root = geteuid() == 0;
        const passwd* nobody = root ? getpwnam("nobody") : nullptr;
        if (root && nobody == nullptr) throw std::runtime_error("no user nobody to run olad as");
        for (const char* plugin : Plugins) {
            // One file for each plugin, for example ola-artnet.conf. They must exist before olad
            // starts and reads its config folder.
            std::ofstream(config_ / ("ola-" + std::string(plugin) + ".conf")) << "enabled = false\n";
        }
        // Done after the files are written, so that they change owner too; olad running as nobody
        // needs to write in this folder.
        if (root) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(config_.Path()))
                chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
            chown(config_.Path().c_str(), nobody->pw_uid, nobody->pw_gid);
        }
        // Built before the fork, so the child only passes on ready strings and allocates nothing
        // before exec.
        const std::string port = std::to_string(port_);
        const std::string dir = config_.Path().string();
        const std::string log = (config_ / "olad.log").string();
        pid_ = fork();
        if (pid_ == 0) {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // setpriv gives up root and then turns into olad within the same process, so pid_ is
            // the daemon's own and the signal in Stop reaches it.
            if (root)
                execlp("setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                       "--pdeathsig=KILL", "olad", "--config-dir", dir.c_str(), "--rpc-port", port.c_str(),
                       "--no-http", "--no-register-with-dns-sd", "-l", "2", nullptr);
            else
                execlp("olad", "olad", "--config-dir", dir.c_str(), "--rpc-port", port.c_str(), "--no-http",
                       "--no-register-with-dns-sd", "-l", "2", nullptr);
            // Reached only if exec fails. _exit skips the exit handlers and buffered output the
            // child inherited from the test program.
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Reachable(port_)) {
            // With WNOHANG, waitpid returns the pid only once the child has ended, so a failed
            // start is noticed at the next look, about 20 ms later, and not after the full ten
            // seconds. The exception carries olad's log.
            if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                std::ifstream in(log);
                throw std::runtime_error("olad did not start: " +
                                         std::string(std::istreambuf_iterator<char>(in), {}));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    uint16_t port_;
    // Destroyed after the destructor's body, so olad has been stopped before its folder object
    // goes.
    TempDir config_;
    pid_t pid_ = -1;
};

}  // namespace zeridud::test
