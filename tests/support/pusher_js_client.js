// Speaks to a Pusher Channels server through the public pusher-js client, so tests can tell that
// the fake platform speaks the real protocol. Prints one line per thing seen:
//   connected <socket id> | subscribed <channel> | event <name> <data as JSON> | error <details>
// and leaves after the first event.
// Usage: node pusher_js_client.js <node_modules folder> <host> <port> <key> <channel> <event> <tls 0|1>
'use strict';

const [modules, host, port, key, channelName, eventName, tls] = process.argv.slice(2);
const Pusher = require(require.resolve('pusher-js', { paths: [modules] }));

const pusher = new Pusher(key, {
  cluster: 'test',
  wsHost: host,
  wsPort: Number(port),
  wssPort: Number(port),
  forceTLS: tls === '1',
  enabledTransports: ['ws'],
  disableStats: true,
});

pusher.connection.bind('connected', () => console.log(`connected ${pusher.connection.socket_id}`));
pusher.connection.bind('error', (error) => console.log(`error ${JSON.stringify(error)}`));

const channel = pusher.subscribe(channelName);
channel.bind('pusher:subscription_succeeded', () => console.log(`subscribed ${channelName}`));
channel.bind(eventName, (data) => {
  console.log(`event ${eventName} ${JSON.stringify(data)}`);
  pusher.disconnect();
  setTimeout(() => process.exit(0), 100);
});
