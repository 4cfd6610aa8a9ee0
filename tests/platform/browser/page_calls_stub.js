// The page's calls the terminal's output makes, for a check run with node: the bytes
// of text it was given are counted.
Module.shownBytes = 0;
Module.angelsealPage = {
  writeText: (bytes) => { Module.shownBytes += bytes.length; },
  writeControl: () => {},
};
