#pragma once
// Ends engines off the thread that lets them go. The connection is stopped at once (a
// reply waited for ends as cancelled, so the worker that waited returns), and a thread of
// its own then sends "quit", waits for the engine within the connection's quit bounds and
// kills it when it does not leave. The window's thread hands its engines here and never
// waits for one.

#include <memory>

class GTPConnection;

void CloseGtpConnectionLater(std::shared_ptr<GTPConnection> connection);
// Blocks until every engine handed over so far has ended and been reaped: at the end of
// the application, so that none outlives it, and in tests.
void WaitForClosedGtpConnections();
