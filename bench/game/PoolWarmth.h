// Warms the game's note pools as a long session does: a note's pool is picked at random, so over
// time every pool has had as many notes out at once as it keeps, each new high a new copy. The
// game benches call it once the game is playable, so their steady state starts with warm pools.
// Main thread; needs the game's pools registered.
#pragma once

// Spawns as many copies from each note pool as the pool keeps idle and gives them back.
void WarmNotePools();
