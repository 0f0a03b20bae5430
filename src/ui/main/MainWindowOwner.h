#pragma once

// The owner's dialog id of a window of the interface's table (0 for an id
// not in it), for windows that act on their family without the whole table.
unsigned MainWindowOwner(unsigned nDialogId);
