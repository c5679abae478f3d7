// Runs before the game's main. On a page, the game's data folder (/zeno) is the browser's
// persistent storage (IndexedDB): it is read into memory before the game starts, and the game asks
// for the stored copy to catch up after every save it completes. Under node the folder is memory only.
var zenoDataFolder = '/zeno';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir(zenoDataFolder);
  if (typeof document === 'undefined' || typeof indexedDB === 'undefined') return;
  FS.mount(IDBFS, {}, zenoDataFolder);
  // Ask the browser not to clear the saves when space runs short (it may refuse; that is fine).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  addRunDependency('zeno-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      // Without the stored saves in memory, copying the folder back would overwrite them with a
      // fresh game's: the game plays on without storing anything.
      console.error('The saved game could not be read from the browser\'s storage (' + error +
                    '); this visit\'s progress is not kept');
    } else {
      Module.zenoDataMounted = true;
    }
    removeRunDependency('zeno-saves');
  });
});

// One copy at a time: a request made while a copy is under way runs once that one ends. A failed
// copy (the storage quota) is reported to the game's log; the next save tries again.
Module.zenoLastingCopy = {running: false, again: false, done: 0, failed: 0};
Module.zenoUpdateLastingCopy = function() {
  var copy = Module.zenoLastingCopy;
  if (!Module.zenoDataMounted) return;
  if (copy.running) {
    copy.again = true;
    return;
  }
  copy.running = true;
  FS.syncfs(false, function(error) {
    copy.running = false;
    if (error) {
      copy.failed++;
      var reason = (error.name || 'Error') + ': ' + (error.message || String(error));
      Module.ccall('zeno_storage_copy_failed', null, ['string'], [reason]);
    } else {
      copy.done++;
    }
    if (copy.again) {
      copy.again = false;
      Module.zenoUpdateLastingCopy();
    }
  });
};
