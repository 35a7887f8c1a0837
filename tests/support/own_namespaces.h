#pragma once

#include <string>

namespace kelt::test {

/// Gives the calling process namespaces of its own of `kinds` (CLONE_NEWNET, CLONE_NEWNS), inside a user namespace in
/// which it is root, so that it may change them whoever runs the tests. Where the system allows no user namespace,
/// root gets the namespaces alone. The process must have one thread, as a child just forked has. Gives an empty text,
/// or why it could not.
std::string EnterOwnNamespaces(int kinds);

/// Runs the current test again in a child process that has a mount namespace of its own, where it may mount volumes
/// without touching the machine's. Gives true in that child, which goes on with the test; in this process it checks
/// that the child passed, and gives false.
bool RunInOwnMountNamespace();

}  // namespace kelt::test
