#pragma once

// The web engine checks certificates against the user's NSS database, not against the system's trust
// store that the tests' CA is added to. Gives the home folder's database the module of the system
// store, so that the engine trusts what the rest of the program trusts; for a test's own home only.
// False when the database folder cannot be written.
bool trustTheSystemStoreInTheWebEngine();
