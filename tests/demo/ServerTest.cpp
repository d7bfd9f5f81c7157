/*
 * Starts a real HTTP server on loopback, runs its loop on a second thread and logs in once through
 * libcurl. The port is bound before the operator is built, because the operator's public address
 * contains it. A second server asking for the same port must throw while the first still holds it.
 */
#include "demo/Server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "demo/Operator.h"

namespace ostrel::demo {
namespace {

size_t collect(char* data, size_t size, size_t count, void* out) {
  // libcurl takes any return other than the full byte count as a write error and aborts the
  // transfer.
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

TEST(ServerTest, AnswersOverHttpOnAFreePortAndRefusesATakenOne) {
  Server server(std::filesystem::temp_directory_path());
  const unsigned short port = server.listen(0);
  ASSERT_NE(port, 0);
  OperatorOptions options;
  options.dataDir = OSTREL_DEMO_DATA_DIR;
  options.publicBase = "http://127.0.0.1:" + std::to_string(port);
  Operator target(options);
  std::thread serving([&] { server.run(target); });

  CURL* curl = curl_easy_init();
  std::string body;
  const std::string address = target.apiBase() + "/authenticate?login=demo&password=demo";
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  Server second(std::filesystem::temp_directory_path());
  EXPECT_THROW(second.listen(port), Server::PortTaken);

  // Stop and join come before the fatal assertion, which returns at once: destroying a thread that
  // is still joinable ends the process.
  server.stop();
  serving.join();
  ASSERT_EQ(result, CURLE_OK);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(nlohmann::json::parse(body)["session_id"].get<std::string>().size(), 32u);
}

}  // namespace
}  // namespace ostrel::demo
