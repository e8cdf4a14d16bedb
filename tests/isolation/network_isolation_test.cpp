// Run inside the test command's network namespace: nothing but loopback may be reachable, and the
// namespace must not have turned the tester into an owner who ignores file permissions.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The names of the interfaces that are up and are not loopback, or "" when there are none.
std::string InterfacesUpBesidesLoopback() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::string("(getifaddrs: ") + std::strerror(errno) + ")";
  std::string names;
  for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if ((i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0 &&
        names.find(i->ifa_name) == std::string::npos) {
      names += names.empty() ? i->ifa_name : std::string(" ") + i->ifa_name;
    }
  }
  freeifaddrs(list);
  return names;
}

class NetworkIsolation : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* isolation = std::getenv("LV_NETWORK_ISOLATION");
    if (isolation != nullptr && std::string(isolation) == "off") {
      GTEST_SKIP() << "tools/isolated.sh found no network namespace on this system";
    }
    ASSERT_TRUE(isolation != nullptr && std::string(isolation) == "namespace")
        << "the suite must run through tools/test.sh (or tools/isolated.sh ctest ...), which keeps it "
           "off the network";
    // Checked before any probe, so that a broken isolation fails here without sending anything.
    ASSERT_EQ(InterfacesUpBesidesLoopback(), "") << "is up";
  }
};

struct Sockaddr {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

Sockaddr Address(const char* text, int port) {
  Sockaddr a;
  if (std::strchr(text, ':') != nullptr) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(inet_pton(AF_INET6, text, &v6->sin6_addr), 1) << text;
    a.length = sizeof(sockaddr_in6);
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(inet_pton(AF_INET, text, &v4->sin_addr), 1) << text;
    a.length = sizeof(sockaddr_in);
  }
  return a;
}

// The errno of a non-blocking connect (TCP) or of a datagram sent (UDP). EINPROGRESS or 0 means a
// packet left for that address.
int TryToReach(const char* address, int type) {
  const Sockaddr to = Address(address, 1200);
  const int fd = socket(to.storage.ss_family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  int result = 0;
  if (type == SOCK_STREAM) {
    result = connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) == 0 ? 0 : errno;
  } else {
    const char probe[] = "LONEVECTOR isolation probe";
    result = sendto(fd, probe, sizeof probe, 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length) >= 0
                 ? 0
                 : errno;
  }
  close(fd);
  return result;
}

TEST_F(NetworkIsolation, NothingLeavesForAHostBeyondLoopback) {
  struct Case {
    const char* address;
    int type;
  };
  // The documentation ranges' unreachable host, both families, a connection and a datagram.
  for (const Case& c : {Case{"192.0.2.1", SOCK_STREAM}, Case{"192.0.2.1", SOCK_DGRAM},
                        Case{"2001:db8::1", SOCK_STREAM}, Case{"2001:db8::1", SOCK_DGRAM}}) {
    SCOPED_TRACE(std::string(c.address) + (c.type == SOCK_STREAM ? " over TCP" : " over UDP"));
    EXPECT_EQ(TryToReach(c.address, c.type), ENETUNREACH);
  }
}

TEST_F(NetworkIsolation, NameLookupsReachNoNameServer) {
  // Each name server the machine is set up with, unless it is on loopback (then it is this
  // namespace's own loopback, where nothing listens).
  std::ifstream resolvConf("/etc/resolv.conf");
  std::string line;
  while (std::getline(resolvConf, line)) {
    std::istringstream words(line);
    std::string keyword, server;
    if (!(words >> keyword >> server) || keyword != "nameserver") continue;
    if (server.rfind("127.", 0) == 0 || server == "::1") continue;
    SCOPED_TRACE("name server " + server);
    EXPECT_EQ(TryToReach(server.c_str(), SOCK_DGRAM), ENETUNREACH);
  }
  // A name that resolves wherever there is a network.
  addrinfo* found = nullptr;
  const int result = getaddrinfo("deb.debian.org", "80", nullptr, &found);
  if (found != nullptr) freeaddrinfo(found);
  EXPECT_NE(result, 0) << "deb.debian.org was resolved";
}

TEST_F(NetworkIsolation, FilePermissionsHoldAsOutside) {
  if (geteuid() == 0) {
    // Root inside must be the machine's own root: a user mapped to root would override the
    // permissions of their files, which outside they cannot.
    std::ifstream uidMap("/proc/self/uid_map");
    unsigned long inside = 1, outside = 1, count = 0;
    uidMap >> inside >> outside >> count;
    EXPECT_TRUE(inside == 0 && outside == 0 && count == 4294967295UL)
        << "root here is uid " << outside << " outside";
    return;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lonevector-no-access-" + std::to_string(getpid()));
  std::ofstream(file) << "x";
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const int error = errno;
  if (fd >= 0) close(fd);
  std::filesystem::remove(file);
  EXPECT_LT(fd, 0) << "a file with no permissions was opened";
  EXPECT_EQ(error, EACCES);
}

}  // namespace
