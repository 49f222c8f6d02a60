#pragma once

class TSceneRecovery;

// A logout ends the program without a dialog and without losing the scene: on SIGTERM and
// SIGHUP, and on the session manager's request to end (QGuiApplication::commitDataRequest),
// a changed scene is written to its recovery file, which is kept for the next start, and the
// event loop ends. The signal handler only writes a byte into a pipe (the one thing it may
// safely do); the work is done in the event loop, which reads the pipe. Call once, after the
// application object exists.
void EndCleanlyOnSessionEnd(TSceneRecovery& recovery);
