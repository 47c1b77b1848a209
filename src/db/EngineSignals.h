#pragma once

// Once a database is attached, the embedded engine catches the termination
// signals (SIGTERM, SIGINT) to shut itself down; the program could then
// neither use its databases nor end. With this handler installed the engine
// keeps running and the handler is called instead, so that the program ends
// itself and closes its databases as usual. The handler may be called from
// another thread.
void OnTerminationSignal(void (*handler)());
