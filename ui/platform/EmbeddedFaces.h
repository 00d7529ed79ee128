#pragma once

// The browser has no fonts of the machine for the program: the faces that stand in for
// Arial and Times New Roman are embedded, regular and bold, and registered before the
// first window. True when all of them could be registered.
bool registerEmbeddedFaces();
