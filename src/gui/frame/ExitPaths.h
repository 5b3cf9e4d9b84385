#pragma once
// How the desktop program ends when it is ended from outside, so that a radio in a service
// mode is never left there, nor transmitting.
//
// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, the terminal closed) reach the event loop
// through a self-pipe and end the program the ordinary way: every open dialog is closed as
// Escape would close it (the adjustment switches the transmitter off with its retries, the
// service commands leave the service mode), a message box is answered as by Escape and its
// text goes to standard error, and once nothing is open and no radio work runs the program
// quits without further questions, with exit code 128 + the signal. A second signal while that
// runs ends the program at once, after sending the off command and mode 1 once each. SIGHUP
// and SIGINT that the program was started with ignored (nohup, a background job) stay ignored.
//
// The exits that skip the event loop (the toolkit's std::exit when the display connection is
// lost or the window is killed by the display server, std::exit from anywhere, std::terminate,
// an abort or a crash) send the off command and mode 1, with their retries, on the service
// port before the process ends (ReleaseServiceLine, service/ServiceLine.h), and say so on
// standard error.

namespace zev::gui {

// Installs both; once, after the application object was made.
void InstallExitPaths();

// The signal that began the quit under way, 0 when none did.
int QuitSignal();

} // namespace zev::gui
