#pragma once

// Deletes the collection of the Secret Service that the test wrapper started: from then on the store
// holds nothing and every write fails, as on a terminal whose keyring went away. It stays gone for the
// rest of the test program. False when the service did not delete it.
bool loseTheKeyring();
